#include "qtview/end_on_request.h"

#include "app/application.h"
#include "platform/termination_requests.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace velmora::qtview {

EndOnRequest::EndOnRequest(app::Application& program, TerminationRequests& requests,
                           std::function<void()> quit, QObject* parent)
    : QObject(parent), program_(program), requests_(requests), quit_(std::move(quit)),
      notifier_(new QSocketNotifier(requests.descriptor(), QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, [this] { requested(); });
}

void EndOnRequest::requested()
{
    if (requests_.take() == 0) return;
    notifier_->setEnabled(false);
    program_.endOnRequest();
    quit_();
}

void endEventLoop()
{
    // Not quit(): it asks every open window to close first, and a window whose shutdown step
    // failed would run the sequence again, tell its failure a second time and refuse, so the
    // program would not end.
    QCoreApplication::exit(0);
}

} // namespace velmora::qtview
