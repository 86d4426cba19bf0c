#pragma once
// A fresh headless engine per test, stepping fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace rt::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(std::make_unique<HeadlessBackend>()) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Step();
    }
    // Steps until the predicate holds; returns the frames it took, or -1 if it never did.
    int RunUntil(int maxFrames, const std::function<bool()>& predicate) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return i;
            engine.Step();
        }
        return predicate() ? maxFrames : -1;
    }
    template <class T>
    T* Make(const char* name = "Object") {
        return engine.Root().CreateChild(name)->AddComponent<T>();
    }
    int64_t Frame() const { return const_cast<Engine&>(engine).GetTime().frameCount; }

    Engine engine;
};

}  // namespace rt::test
