#pragma once
// The materials register: filtered by kind (starting on the additional
// materials), sorted by a clicked title, with the material editor. As a
// picker it serves the position dialog, which reads code_material, edit_izm
// and edit_k of the picked row.

#include "forms/register_form.h"

#include <optional>

class QButtonGroup;

class TfrmMaterials : public TRegisterForm {
    Q_OBJECT
public:
    explicit TfrmMaterials(QWidget* caller = nullptr);
    static TfrmMaterials* CreatePicker(QWidget* ACaller) { return open<TfrmMaterials>(ACaller); }

    // The "Материалы" radio group: 0 basic, 1 additional.
    int KindIndex() const;
    void SetKindIndex(int index);

    void RefreshMat();

protected:
    void Refresh() override { RefreshMat(); }
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Pick() override;

private:
    QButtonGroup* RadioGroup1;
};
