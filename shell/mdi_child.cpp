#include "shell/mdi_child.h"

#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/window_messages.h"
#include "shell/window_place.h"

#include <QCloseEvent>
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
    const WindowPlace place = readWindowPlace(*frmMain->Ini, geometrySection_);
    move(place.left, place.top);
    resize(place.width, place.height);
}

void TMdiChild::FormClose()
{
    if (geometrySection_.empty()) return;
    writeWindowPlace(*frmMain->Ini, geometrySection_, WindowPlace{x(), y(), width(), height()});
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
    QMdiSubWindow::closeEvent(event);
}
