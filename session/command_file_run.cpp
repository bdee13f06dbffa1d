#include "session/command_file_run.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "forms/user_input.h"
#include "session/escaped.h"
#include "session/port.h"
#include "session/regex_pattern.h"
#include "session/session.h"
#include "session/texts.h"
#include "session/words.h"
#include "text/windows1251.h"
#include "tx/outgoing_text.h"

#include <algorithm>

namespace velmora::session {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

CommandFileRun::CommandFileRun(Session& session, Port& port, CommandFilePlan plan,
                               TestResults& results)
    : session_(session), port_(port), plan_(std::move(plan)), results_(results)
{
    if (plan_.expect) expect_ = std::make_unique<RegexPattern>(*plan_.expect);
}

CommandFileRun::~CommandFileRun()
{
    port_.engine().answerAccepted = nullptr;
}

void CommandFileRun::run()
{
    load();
    auto& f = port_.form();
    f.AddStrCmd.setText(plan_.tail);
    // Each frame that starts is a line of the file: the one the command index stands at.
    auto& send = port_.engine().send;
    send.frameStarting = [this, journal = send.frameStarting](const auto& bytes) {
        if (journal) journal(bytes);
        lineSent();
    };
    switch (plan_.mode) {
    case CommandFilePlan::Mode::Manual:
        f.RBManual.user().click();
        for (int pass = 0; pass < plan_.passes; ++pass)
            runManual();
        break;
    case CommandFilePlan::Mode::AfterAnswer:
        f.RBAfterAns.user().click();
        if (plan_.passes > 1) f.CiklSend.user().click();
        // Before the step decides, the frame's state is brought up to date: an answer to a frame
        // that has left, but whose timer has not looked yet, still sends the next line.
        port_.engine().answerAccepted = [this] {
            port_.sending();
            return answered();
        };
        runAfterAnswer();
        break;
    case CommandFilePlan::Mode::Period:
        f.PeriodTX.setText(std::to_string(plan_.periodMs));
        f.RBPeriod.user().click();
        if (plan_.passes > 1) f.CiklSend.user().click();
        runPeriod();
        break;
    }
    settle();
}

void CommandFileRun::load()
{
    auto& engine = port_.engine();
    port_.takeMessages();
    // The run's open-file dialog picks the file the plan names.
    port_.dialogs().filesToOpen.push_back(plan_.file);
    port_.form().ButtonReadFile.user().click();
    const std::vector<std::string> told = port_.takeMessages();
    if (!engine.sendingModes.CommandFileMode()) {
        const Words& words = session_.words();
        throw RunEnded{
            .status = status::kUsage,
            .reason = words.fill(
                kRunContext, kFileUnreadable,
                {plan_.file, told.empty() ? "" : words.text(kMessagesContext, told.back())}),
            .port = nullptr};
    }
    for (const std::string& message : told)
        if (session_.warn) session_.warn(session_.words().text(kMessagesContext, message));
    lines_ = port_.form().OldCmdList.items();
    refuseLinesTheEncodingCannotCarry();
    toSend_ = plan_.passes * static_cast<std::int64_t>(std::count_if(
                                 lines_.begin(), lines_.end(),
                                 [](const std::string& line) { return !line.empty(); }));
}

// A line with a character the line's encoding lacks would be refused when its turn came: the run
// says so before it sends anything, naming the character, the line and the option that helps.
void CommandFileRun::refuseLinesTheEncodingCannotCarry()
{
    const PortSettings& settings = port_.settings();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const tx::OutgoingText out =
            tx::frameFor(lines_[i], plan_.tail, settings.mode, settings.line.textEncoding);
        if (out.missing.empty()) continue;
        const bool utf8 = settings.line.textEncoding == TextEncoding::Utf8;
        throw RunEnded{.status = status::kUsage,
                       .reason = session_.words().fill(
                           kRunContext, utf8 ? kLineNotUtf8 : kLineNotInWindows1251,
                           {text::toUtf8(out.missing), std::to_string(i + 1), plan_.file}),
                       .port = nullptr};
    }
}

void CommandFileRun::lineSent()
{
    // The last line of the last pass: the file no longer starts again, so its end is told after
    // this line's answer (or period), as in the window.
    auto& cyclic = port_.form().CiklSend;
    if (++sent_ == toSend_ && cyclic.checked()) cyclic.user().click();
    // The line before it is decided now: in the period mode by what came within its period.
    if (current_) {
        const bool passed = answered();
        finish(*current_, passed || (!expect_ && plan_.mode != CommandFilePlan::Mode::AfterAnswer),
               expect_ ? session_.words().fill(kRunContext, kNoMatchingAnswer,
                                               {*plan_.expect, std::to_string(plan_.periodMs)})
                       : session_.words().fill(kRunContext, kNoAnswer,
                                               {std::to_string(plan_.answerTimeout.count())}));
    }
    Line line{.index = port_.engine().sendingModes.CommandIndex(),
              .sentAt = session_.now(),
              .search = nullptr};
    if (expect_)
        line.search =
            std::make_unique<StreamSearch>(port_.received(), std::vector<Pattern*>{expect_.get()});
    // What came before the line went is no answer to it.
    port_.received().consume(port_.received().received());
    current_ = std::move(line);
    session_.journal().event("test_start", {Journal::text("name", testName(*current_))});
}

bool CommandFileRun::answered()
{
    if (!current_) return false;
    Line& line = *current_;
    if (line.answered) return true;
    ReceivedStream& stream = port_.received();
    if (line.search) {
        const std::optional<StreamMatch> match = line.search->look();
        if (!match) return false;
        stream.consume(match->end);
    } else {
        if (stream.unconsumed() == 0) return false;
        stream.consume(stream.received());
    }
    line.answered = true;
    line.answeredAt = session_.now();
    return true;
}

std::string CommandFileRun::testName(const Line& line) const
{
    const auto index = static_cast<std::size_t>(line.index);
    const std::string command = index < lines_.size() ? lines_[index] : std::string();
    return session_.words().fill(kRunContext, kLineTest,
                                 {std::to_string(index + 1), readableText(command)});
}

void CommandFileRun::finish(Line& line, bool passed, const std::string& failure)
{
    const milliseconds end = line.answered ? line.answeredAt : session_.now();
    TestCase testCase{.name = testName(line),
                      .seconds = static_cast<double>((end - line.sentAt).count()) / 1000.0,
                      .failure = std::nullopt,
                      .details = {}};
    if (!passed) {
        testCase.failure = failure;
        testCase.details = "\"" + escapedBytes(port_.received().lastReceived(200)) + "\"";
    }
    Journal& journal = session_.journal();
    journal.event("test_end", {Journal::text("name", testCase.name),
                               Journal::text("result", passed ? "passed" : "failed"),
                               Journal::number("seconds", testCase.seconds),
                               Journal::text("failure", testCase.failure.value_or(""))});
    results_.add(std::move(testCase));
    current_.reset();
}

void CommandFileRun::runManual()
{
    auto& modes = port_.engine().sendingModes;
    const auto count = static_cast<std::int32_t>(lines_.size());
    if (modes.CommandIndex() >= count) {
        // A pass done: the next click begins the file again (and tells that all was sent).
        port_.form().SendStart.user().click();
        session_.forgetAllSent(port_);
    }
    while (modes.CommandIndex() < count) {
        session_.waitUntil([this] { return !port_.sending(); });
        port_.form().SendStart.user().click();
        if (!current_) continue; // an empty line sends nothing
        if (expect_) {
            session_.waitUntil([this] { return answered(); }, plan_.answerTimeout);
            // The answer has come whole: it is shown before the next line goes.
            if (current_->answered && !port_.moreWaiting()) port_.endPacket();
            finish(*current_, current_->answered,
                   session_.words().fill(
                       kRunContext, kNoMatchingAnswer,
                       {*plan_.expect, std::to_string(plan_.answerTimeout.count())}));
        } else {
            finish(*current_, true, {});
        }
    }
}

void CommandFileRun::runAfterAnswer()
{
    const Words& words = session_.words();
    const std::string noAnswer =
        expect_ ? words.fill(kRunContext, kNoMatchingAnswer,
                             {*plan_.expect, std::to_string(plan_.answerTimeout.count())})
                : words.fill(kRunContext, kNoAnswer, {std::to_string(plan_.answerTimeout.count())});
    auto& engine = port_.engine();
    port_.form().SendStart.user().click();
    for (;;) {
        session_.waitUntil([&] {
            if (session_.allSent(port_) || !current_) return true;
            // The answer a line must get has come whole, nothing more arriving: the packet that
            // holds it ends now, and the next line goes without waiting for its time-out.
            if (expect_ && !current_->answered && answered() && !port_.moreWaiting())
                port_.endPacket();
            // An answer that came while the line's frame was still leaving sends nothing (frames
            // never stack); once it has left, the chain is started again as a click of
            // "Отправить из файла" starts it.
            if (current_->answered) return !port_.sending() && !engine.watchdog.reconnectPausing();
            return session_.now() - current_->sentAt >= plan_.answerTimeout;
        });
        if (session_.allSent(port_) || !current_) {
            if (current_) finish(*current_, current_->answered, noAnswer);
            return;
        }
        // No answer in time: the line fails and the chain goes on with the next one.
        if (!current_->answered) finish(*current_, false, noAnswer);
        session_.waitUntil([this] { return !port_.sending(); });
        port_.form().SendStart.user().click();
    }
}

void CommandFileRun::runPeriod()
{
    port_.form().SendStart.user().click();
    session_.waitUntil([this] { return session_.allSent(port_); });
    if (!current_) return;
    // The last line's period is over when the end of the file is told, a period after it went.
    const bool passed = !expect_ || answered();
    finish(*current_, passed,
           session_.words().fill(kRunContext, kNoMatchingAnswer,
                                 {plan_.expect.value_or(""), std::to_string(plan_.periodMs)}));
}

void CommandFileRun::settle()
{
    const milliseconds until = session_.now() + plan_.answerTimeout;
    std::uint64_t seen = port_.received().received();
    milliseconds quietSince = session_.now();
    while (session_.now() < until) {
        const milliseconds quiet = session_.now() - quietSince;
        if (quiet >= kQuiet && port_.receiveIdle()) return;
        session_.pass(std::max(kQuiet - quiet, 1ms));
        if (port_.received().received() != seen) {
            seen = port_.received().received();
            quietSince = session_.now();
        }
    }
}

} // namespace velmora::session
