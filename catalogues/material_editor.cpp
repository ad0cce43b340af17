#include "catalogues/material_editor.h"

#include "forms/editor_layout.h"
#include "forms/enter_chain.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TfrmMaterialEditor* frmMaterialEditor = nullptr;

namespace {

// The factor field takes only digits, the decimal comma and Backspace among
// the keys that type a character; every other such key is discarded.
class TFactorKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty()) {
            return false;
        }
        const QChar c = text.at(0);
        const bool allowed = text.size() == 1 && (c == u',' || (c >= u'0' && c <= u'9'));
        return !allowed;
    }
};

} // namespace

TfrmMaterialEditor::TfrmMaterialEditor(QWidget* parent) : QDialog(parent)
{
    TEditorLayout form(this);
    edID = form.addLine("Идентификатор", 50);
    edArt = form.addLine("Артикул", 50);
    edName = form.addLine("Наименование", 100);
    edPrice = form.addLine("Цена");
    edPrior = form.addLine("Приоритет");
    edNorma = form.addLine("Норма %");
    edIzm = form.addLine("Ед. изм.", 20);
    isSM = form.addCheck("Дополнительный материал");
    edEdit_izm = form.addLine("Единица ввода", 20);
    edEdit_k = form.addLine("Коэффициент пересчета");
    edEdit_k->installEventFilter(new TFactorKeys(this));
    Button1 = form.addOkCancel("Ок", "Отмена", Button2);
    new TEnterChain(this, {edID, edArt, edName, edPrice, edPrior, edNorma, edIzm, isSM, edEdit_izm, edEdit_k, Button1});
}

void TfrmMaterialEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edID->setFocus();
}
