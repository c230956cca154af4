#pragma once
#include <stdexcept>
#include <string>

// A journey that cannot go on: what was expected and the step of the journey where it was not met.
class JourneyFailure : public std::runtime_error {
  public:
    JourneyFailure(const std::string& step, const std::string& problem)
        : std::runtime_error("step \"" + step + "\": " + problem), m_step(step) {}

    const std::string& step() const { return m_step; }

  private:
    std::string m_step;
};
