#pragma once

namespace platform {

// Web requests, completed on the main thread.
class WebClient {
public:
    WebClient();
    void Poll();
};

}  // namespace platform
