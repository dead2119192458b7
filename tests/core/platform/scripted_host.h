/*
 * Stands in for the user interface in tests. Each Host call is appended to calls as a short text
 * line, for example "Label Pc=0010" or "StartTimer(Demo,500)". Yes/No questions take their answers
 * from the answers queue, and file choices return fileAnswer. It also keeps the last text of each
 * step label, the last time text, and whether the run and demo timers are on. Only and Count
 * filter the recorded lines by prefix, so a test can check the order of one kind of call while
 * ignoring the rest.
 */
#pragma once
// A Host that answers questions from a script and records every call as a line of text, so a
// test can check the order of what a command asks of the user interface.

#include <deque>
#include <string>
#include <vector>

#include "core/platform/host.h"

namespace drimo::testing {

inline const char* LabelName(StepLabel l) {
    // Gives the text used in recorded label lines; "?" comes back only for a value none of the
    // cases name.
    switch (l) {
        case StepLabel::ClockNumber:
            return "ClockNumber";
        case StepLabel::Pc:
            return "Pc";
        case StepLabel::Counter:
            return "Counter";
        case StepLabel::StepText:
            return "StepText";
        case StepLabel::Operation:
            return "Operation";
    }
    return "?";
}

// Same mapping for timers, used in the StartTimer and StopTimer lines.
inline const char* TimerName(HostTimer t) {
    switch (t) {
        case HostTimer::RunSession:
            return "RunSession";
        case HostTimer::Demo:
            return "Demo";
        case HostTimer::MoreHoldOff:
            return "MoreHoldOff";
        case HostTimer::NextClockStopHint:
            return "NextClockStopHint";
    }
    return "?";
}

inline const char* ButtonName(StepButton b) {
    switch (b) {
        case StepButton::ClkPlus:
            return "Clk+";
        case StepButton::InsPlus:
            return "Ins+";
        case StepButton::PrgPlus:
            return "Prg+";
    }
    return "?";
}

class ScriptedHost : public Host {
  public:
    std::vector<std::string> calls;
    std::deque<bool> answers;  // Yes/No answers in order; No when the script has run out
    std::string fileAnswer;
    // The last text of each label.
    std::string labels[5];
    bool runTimerOn = false, demoTimerOn = false;

    void ShowMessage(std::string_view text) override {
        calls.push_back("ShowMessage(" + std::string(text) + ")");
    }
    bool AskYesNo(std::string_view title, std::string_view text) override {
        // An empty queue answers No without popping; otherwise the front answer is used and
        // removed, so each question consumes exactly one scripted answer.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        calls.push_back("AskYesNo(" + std::string(title) + "|" + std::string(text) +
                        ")=" + (yes ? "Yes" : "No"));
        return yes;
    }
    std::string ChooseFile(std::string_view title, std::string_view) override {
        calls.push_back("ChooseFile(" + std::string(title) + ")");
        return fileAnswer;
    }
    void SetStepLabel(StepLabel label, std::string_view text) override {
        // The label slot is indexed by the enum's integer value.
        labels[static_cast<int>(label)] = text;
        calls.push_back(std::string("Label ") + LabelName(label) + "=" + std::string(text));
    }
    void LockStepPanel(bool lockUp) override {
        // The lockUp flag shows as "(up)", so "LockStepPanel(up)" and "LockStepPanel" tell the two
        // calls apart.
        calls.push_back(lockUp ? "LockStepPanel(up)" : "LockStepPanel");
    }
    void UnlockStepPanel(bool holdOffMore, bool enableUp, StepButton focus) override {
        // Produces lines such as "UnlockStepPanel(hold,up,Clk+)" or
        // "UnlockStepPanel(nohold,Ins+)"; the "up" part appears only when enableUp is set.
        calls.push_back(std::string("UnlockStepPanel(") + (holdOffMore ? "hold" : "nohold") +
                        (enableUp ? ",up," : ",") + ButtonName(focus) + ")");
    }
    void DisableMenus() override { calls.push_back("DisableMenus"); }
    void RestoreMenus() override { calls.push_back("RestoreMenus"); }
    void RepaintCurrentWindow() override { calls.push_back("Repaint"); }
    void RefreshStepText() override { calls.push_back("RefreshStepText"); }
    void SetWindowTitles() override { calls.push_back("SetWindowTitles"); }
    void CloseMoreAndSignalWindows() override { calls.push_back("CloseMoreAndSignalWindows"); }
    void SetTimeLabels(std::string_view timeText, std::string_view) override {
        // Only the first text is kept; the second argument is ignored.
        time = timeText;
        calls.push_back("Time=" + std::string(timeText));
    }
    void ShowNextClockStop(std::string_view text) override {
        calls.push_back("ShowNextClockStop(" + std::string(text) + ")");
    }
    void HideNextClockStop() override { calls.push_back("HideNextClockStop"); }
    void StartTimer(HostTimer t, int ms) override {
        // Only RunSession and Demo change the on flags; the other timers are recorded and nothing
        // more.
        if (t == HostTimer::RunSession) runTimerOn = true;
        if (t == HostTimer::Demo) demoTimerOn = true;
        calls.push_back(std::string("StartTimer(") + TimerName(t) + "," + std::to_string(ms) + ")");
    }
    void StopTimer(HostTimer t) override {
        if (t == HostTimer::RunSession) runTimerOn = false;
        if (t == HostTimer::Demo) demoTimerOn = false;
        calls.push_back(std::string("StopTimer(") + TimerName(t) + ")");
    }

    std::string time;

    // The calls that match a prefix, in order.
    std::vector<std::string> Only(std::initializer_list<std::string_view> prefixes) const {
        // Matching uses rfind(p, 0) == 0, which is a prefix test. The break adds each call once
        // even when several prefixes match, and the original order is kept.
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            for (std::string_view p : prefixes) {
                if (c.rfind(p, 0) == 0) {
                    out.push_back(c);
                    break;
                }
            }
        }
        return out;
    }
    int Count(std::string_view prefix) const {
        int n = 0;
        // Counts calls that start with the prefix, with the same prefix test as Only.
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace drimo::testing
