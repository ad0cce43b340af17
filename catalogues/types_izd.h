#pragma once
// The product types register: always by name, no filter; a double click picks
// too. As a picker it serves the product editor, which reads code_Type.

#include "forms/register_form.h"

#include <optional>

class TfrmTypesIzd : public TRegisterForm {
    Q_OBJECT
public:
    explicit TfrmTypesIzd(QWidget* caller = nullptr);
    static TfrmTypesIzd* CreatePicker(QWidget* ACaller) { return open<TfrmTypesIzd>(ACaller); }

    void RefreshTypes();

protected:
    void Refresh() override { RefreshTypes(); }
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Pick() override;
    void DBGridDblClick() override { Pick(); }

private:
    void RunEditor(const std::string& sql, std::optional<int32_t> code);
};
