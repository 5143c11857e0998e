#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Runtime.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace sdktest {

// A fresh runtime running as the simulated phone, its services pointed at a loopback server.
class PhoneFixture : public testsupport::RuntimeTest {
protected:
    PhoneFixture() {
        runtime_.reset();
        platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
        options.platform = platform::EnginePlatform::Android;
        options.services = {server.Url("/remote-config"), server.Url("/cdn"), server.Url()};
        runtime_ = std::make_unique<platform::Runtime>(options);
    }

    // Steps frames until the condition holds; the server answers in real time, so the wait is on the wall
    // clock. False after 10 s.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runtime().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Stopped before the runtime ends; requests still open to it then fail, which the SDK takes in its stride.
    testsupport::SdkServer server;
};

}  // namespace sdktest
