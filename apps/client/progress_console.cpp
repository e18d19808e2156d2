/*
 * Turns the client's state into console text by polling: Sample compares what shows now with what
 * the previous call saw and writes the changes. Loading, questions, tips and fights have
 * remembered fields for this. Output passes through one mutex, because log lines may arrive from
 * other threads; WriteEvent and WriteLog take it themselves, so they must be called without it
 * held.
 */
#include "apps/client/progress_console.h"

#include <cmath>
#include <optional>

#include "apps/client/shown_question.h"
#include "engine/console.h"
#include "game/battle/battle_module.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/updater/scene_loading.h"

namespace client {

ProgressConsole::ProgressConsole(std::ostream& out, bool terminal, std::ostream* logs)
    : m_out(out), m_logs(logs), m_terminal(terminal) {
  if (m_terminal && m_logs) {
    engine::Console::SetOutput([this](engine::LogType, const std::string& text) { WriteLog(text); });
  }
}

ProgressConsole::~ProgressConsole() {
  // Given back first, since the installed lambda holds a pointer to this object.
  if (m_terminal && m_logs) engine::Console::SetOutput(nullptr);
  std::lock_guard lock(m_mutex);
  if (m_progressShown) m_out << "\n" << std::flush;
}

void ProgressConsole::Sample() {
  const bool gaming = game::GameManager::Instance().gamePhase() == game::GamePhase::Gaming;
  if (gaming && !m_gaming) {
    EndProgressLine();
    WriteEvent("The client is in the game phase; Ctrl-C stops it.");
  }
  // Set before SampleLoading, which reads it to hold back a loading line that has not moved.
  m_gaming = gaming;
  SampleLoading();
  const std::optional<ShownQuestion> question = FindShownQuestion();
  const std::string asked = question ? question->Describe() : std::string();
  if (asked != m_question && !asked.empty()) WriteEvent("Dialog: " + asked);
  // Empty once nothing is asked, so the same question opened again later is written again.
  m_question = asked;
  const std::string tip = FindShownTip().value_or("");
  if (tip != m_tip && !tip.empty()) WriteEvent("Tip: " + tip);
  m_tip = tip;
  SampleFight();
}

namespace {

const char* EndName(pb::EFightEnd end) {
  switch (end) {
    case pb::EFightEnd::EndWin:
      return "win";
    case pb::EFightEnd::EndLose:
      return "lose";
    case pb::EFightEnd::EndTimeout:
      return "timeout";
  }
  return "unknown";
}

}  // namespace

void ProgressConsole::SampleFight() {
  const game::BattleModule& battle = game::BattleModule::Instance();
  const std::string waves = std::to_string(battle.TotalWaveNum());
  if (battle.HasEnterFight() && !m_inFight) {
    m_fightEnd = battle.MsgFightEnd();  // an earlier fight's
    m_fightOver = false;
    WriteEvent("Fight: entered stage " + std::to_string(battle.StageSn()) + " (" + waves + " waves)");
  }
  if (battle.IsStartFight() && !m_waveRunning)
    WriteEvent("Fight: wave " + std::to_string(battle.CurWaveNum()) + " of " + waves + " starts");
  m_waveRunning = battle.IsStartFight();
  const std::shared_ptr<pb::SCFightEnd>& end = battle.MsgFightEnd();
  // Ends are told apart by pointer, so two waves with equal results both count. m_inFight still
  // holds the last sample's value here, which lets an end that arrives together with the leaving
  // be written.
  if (end && end != m_fightEnd && (m_inFight || battle.HasEnterFight())) {
    m_fightEnd = end;
    // A win finishes the fight only at the last wave: of 3 waves, a win with numCur 2 goes on,
    // while a loss there is final.
    m_fightOver = end->eFightEnd() != pb::EFightEnd::EndWin || end->numCur() >= battle.TotalWaveNum();
    m_fightResult = EndName(end->eFightEnd());
    WriteEvent("Fight: wave " + std::to_string(end->numCur()) + " ends: " + m_fightResult);
  }
  if (m_inFight && !battle.HasEnterFight())
    WriteEvent(m_fightOver ? "Fight: over: " + m_fightResult : std::string("Fight: left"));
  m_inFight = battle.HasEnterFight();
}

void ProgressConsole::EndProgressLine() {
  std::lock_guard lock(m_mutex);
  if (m_progressShown) m_out << "\n" << std::flush;
  m_progressShown = false;
}

void ProgressConsole::SampleLoading() {
  const game::SceneLoading* screen = game::SceneLoading::Instance();
  std::lock_guard lock(m_mutex);
  if (!screen || !screen->Visible()) {
    // The screen has closed: its line is finished.
    if (m_progressShown) m_out << "\n" << std::flush;
    m_progressShown = false;
    m_progress.clear();
    return;
  }
  const float value = screen->DownloadViewShown() ? screen->UpdateProgressValue() : screen->ProgressValue();
  const std::string tips = screen->TipsText();
  // In the game phase the screen waits for a scene load; until that moves there is nothing to report.
  if (m_gaming && value <= 0 && tips.empty()) return;
  // Rounded to whole percents, so 0.251 and 0.254 give the same text and the second is not
  // written.
  std::string line = "Loading " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
  if (!tips.empty()) line += " " + tips;
  if (line == m_progress) return;
  m_progress = line;
  if (m_terminal) {
    // The return goes to the line's start and the escape code erases what a longer earlier text
    // left behind.
    m_out << "\r" << line << "\x1b[K" << std::flush;
    m_progressShown = true;
  } else {
    m_out << line << "\n" << std::flush;
  }
}

// The caller holds m_mutex; std::mutex is not recursive, so it must not be locked again here.
// Piped output gets no escape codes, as m_progressShown is set only on a terminal.
void ProgressConsole::ClearProgressLine() {
  if (m_progressShown) m_out << "\r\x1b[K";
}

void ProgressConsole::WriteEvent(const std::string& line) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  m_out << line << "\n";
  if (m_progressShown) m_out << m_progress << "\x1b[K";
  m_out << std::flush;
}

void ProgressConsole::WriteLog(const std::string& text) {
  if (!m_logs) return;
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  // Flushed first, since both streams may share one terminal and the erase must precede the log
  // line.
  m_out << std::flush;
  *m_logs << text << "\n" << std::flush;
  if (m_progressShown) m_out << m_progress << "\x1b[K" << std::flush;
}

}  // namespace client
