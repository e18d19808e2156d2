// Particle systems as recorded state: stopped, playing or paused, at a simulation speed; nothing is emitted.
#pragma once

#include "engine/component.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  // Starts a stopped system from the beginning; a paused one resumes where it was.
  void Play() { m_state = State::Playing; }
  // Holds a playing system where it is.
  void Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
  }
  void Stop() { m_state = State::Stopped; }
  bool isPlaying() const { return m_state == State::Playing; }
  bool isPaused() const { return m_state == State::Paused; }
  bool isStopped() const { return m_state == State::Stopped; }

  // 1 is real speed, 0 freezes the simulation.
  float simulationSpeed() const { return m_simulationSpeed; }
  void setSimulationSpeed(float speed) { m_simulationSpeed = speed; }

 private:
  enum class State { Stopped, Playing, Paused };

  State m_state = State::Stopped;
  float m_simulationSpeed = 1;
};

}  // namespace engine
