#pragma once

#include <functional>
#include <memory>

#include "platform/Runtime.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace sdktest {

// A fresh runtime running as the simulated phone, its services pointed at a loopback server.
class PhoneFixture : public testsupport::RuntimeTest {
protected:
    PhoneFixture() {
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(PhoneOptions());
    }

    // The phone on the fixture's data folder, its services on the server.
    platform::Runtime::Options PhoneOptions() {
        platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
        options.platform = platform::EnginePlatform::Android;
        options.services = {server.Url("/remote-config"), server.Url("/cdn"), server.Url()};
        return options;
    }

    bool StepUntil(const std::function<bool()>& condition) { return testsupport::StepUntil(runtime(), condition); }
    bool StepUntilAnswered(const std::function<bool()>& condition) {
        return testsupport::StepUntilAnswered(runtime(), condition);
    }

    // Stopped before the runtime ends; requests still open to it then fail, which the SDK takes in its stride.
    testsupport::SdkServer server;
};

}  // namespace sdktest
