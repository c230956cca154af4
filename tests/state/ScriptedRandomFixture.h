#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/Random.h"
#include "platform/ScriptedRandom.h"

// Every roll of a test comes from values the test queues; the system source returns afterwards.
class ScriptedRandomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_random = std::make_shared<platform::ScriptedRandom>();
        platform::Random::setSource(m_random);
    }
    void TearDown() override { platform::Random::setSource(nullptr); }

    void queue(std::initializer_list<std::uint32_t> values) {
        for (auto value : values) m_random->pushValue(value);
    }
    // A percent roll of arc4random() % 100 + 1 that comes out as `percent`.
    static std::uint32_t roll(std::uint32_t percent) { return percent - 1; }

    std::shared_ptr<platform::ScriptedRandom> m_random;
};
