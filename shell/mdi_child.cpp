#include "shell/mdi_child.h"

#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/window_messages.h"
#include "shell/window_place.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>

namespace {

QPointer<QMdiArea> currentArea;

} // namespace

void TMdiChild::setArea(QMdiArea* area)
{
    currentArea = area;
}

QMdiArea* TMdiChild::area()
{
    return currentArea;
}

TMdiChild::TMdiChild(QWidget* owner, std::string geometrySection)
    : geometrySection_(std::move(geometrySection)), body_(new QWidget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(body_);
    // the window cannot be made smaller than its controls need
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    if (owner) {
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    }
}

void TMdiChild::appear()
{
    currentArea->addSubWindow(this);
    show();
    guarded([this] { FormShow(); });
}

void TMdiChild::FormShow()
{
    if (geometrySection_.empty()) return;
    placeWindow(*this, readWindowPlace(*frmMain->Ini, geometrySection_));
}

void TMdiChild::FormClose()
{
    if (geometrySection_.empty()) return;
    writeWindowPlace(*frmMain->Ini, geometrySection_, windowPlace(*this));
}

void TMdiChild::windowMessage(const TWindowMessage&) {}

bool TMdiChild::event(QEvent* event)
{
    if (TWindowMessage::messageOf(event->type()) != 0) {
        guarded([&] { windowMessage(static_cast<const TWindowMessage&>(*event)); });
        return true;
    }
    return QMdiSubWindow::event(event);
}

void TMdiChild::closeEvent(QCloseEvent* event)
{
    guarded([this] { FormClose(); });
    activatePrevious();
    QMdiSubWindow::closeEvent(event);
}

void TMdiChild::activatePrevious()
{
    QMdiArea* area = mdiArea();
    if (area == nullptr || area->activeSubWindow() != this) {
        return;
    }
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto window = history.rbegin(); window != history.rend(); ++window) {
        if (*window != this && !(*window)->isHidden()) {
            area->setActiveSubWindow(*window);
            return;
        }
    }
}
