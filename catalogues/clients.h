#pragma once
// The clients register: customers and own firms, filtered by kind, with the
// client editor for new and changed records. As a picker it serves the order
// editor, which reads code_client of the picked row.

#include "forms/register_form.h"

#include <optional>

class QButtonGroup;
class QRadioButton;

class TfrmClients : public TRegisterForm {
    Q_OBJECT
public:
    // From the main menu: caller nullptr. As a picker (CreatePicker): the
    // window that receives WM_CHILD_DONE and owns the register.
    explicit TfrmClients(QWidget* caller = nullptr);
    static TfrmClients* CreatePicker(QWidget* ACaller) { return open<TfrmClients>(ACaller); }

    // The "Фильтр" radio group: 0 customers, 1 own firms.
    int FilterIndex() const;
    void SetFilterIndex(int index);

    void RefreshClients();

protected:
    void Refresh() override { RefreshClients(); }
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Pick() override;
    void DBGridDblClick() override { Pick(); }

private:
    void RunEditor(const std::string& sql, std::optional<int32_t> code);

    QButtonGroup* RadioGroup;
};
