/*
 * Runs the web client against an HTTP server inside the test process, bound to the loopback
 * address. A test starts a request, steps frames until the callback has filled a local variable,
 * then checks the response, the files and the number of active requests. The server accepts on one
 * thread and serves each connection on another. The stopping_ flag, guarded by mutex_, ends the
 * accept loop and releases connections held by the /slow page.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/Strings.h"
#include "platform/WebClient.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::WebResponse;

// A small HTTP server on 127.0.0.1 with fixed pages, one thread per connection.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the kernel pick a free one, so parallel test runs do not
        // collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        // Reads back the port that the kernel picked, for use in Url.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listening socket is ready for the loop to poll.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LocalHttpServer() {
        {
            // The flag changes under the mutex so that a /slow connection cannot check it, miss
            // the notification and then wait forever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        // The acceptor is joined first because it is the thread that adds to connections_; after
        // that the vector can be walked without a lock. The listener closes last, since the
        // acceptor polls it.
        acceptor_.join();
        for (auto& connection : connections_) connection.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const { return platform::Format("http://127.0.0.1:{0}{1}", port_, path); }

    static const std::string& BigBody() {
        // Counts upward, one number per line, until the text holds at least 1,000,000 bytes. A
        // static local is initialised once even if a server thread and the test thread ask for it
        // together.
        static const std::string body = [] {
            std::string text;
            for (int i = 0; text.size() < 1'000'000; ++i) text += std::to_string(i) + "\n";
            return text;
        }();
        return body;
    }

private:
    void AcceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to the stopping_ check. A plain accept would
            // block until the next client and hang the join in the destructor.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) connections_.emplace_back([this, connection] { Serve(connection); });
        }
    }

    void Serve(int connection) {
        std::string request;
        char buffer[4096];
        // The blank line that ends the headers may be split between two reads, so the whole text
        // received so far is searched. If the client hangs up early, the path stays empty and the
        // request falls through to the 404 branch.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        std::istringstream line(request);
        std::string method, path;
        line >> method >> path;
        if (path == "/hello") {
            Reply(connection, "200 OK", "hello, world");
        } else if (path == "/redirect") {
            Reply(connection, "302 Found", "", "Location: /hello\r\n");
        } else if (path == "/big") {
            Reply(connection, "200 OK", BigBody());
        } else if (path == "/slow") {
            // Sends nothing until the server shuts down, then closes the connection. Waiting
            // releases the mutex, so the accept loop can still take it.
            std::unique_lock lock(mutex_);
            stopped_.wait(lock, [this] { return stopping_; });
        } else {
            Reply(connection, "404 Not Found", "no such page");
        }
        close(connection);
    }

    static void Reply(int connection, const std::string& status, const std::string& body,
                      const std::string& headers = "") {
        // Extra headers must each end in \r\n, as the Location line does; the \r\n after them is
        // the blank line before the body.
        std::string reply = platform::Format("HTTP/1.1 {0}\r\nContent-Length: {1}\r\nConnection: close\r\n{2}\r\n",
                                             status, body.size(), headers) +
                            body;
        for (size_t sent = 0; sent < reply.size();) {
            // One send may take only part of a large reply, hence the loop. MSG_NOSIGNAL turns a
            // client that has hung up into an error return instead of a SIGPIPE that would end the
            // test process.
            ssize_t n = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    // Guards stopping_; connections_ needs no lock, as the destructor reads it only after the
    // acceptor has ended.
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

using testsupport::ReadFile;

class WebClientTest : public testsupport::RuntimeTest {
protected:
    // Looked up on each call, so no reference is held across Restart.
    platform::WebClient& web() { return runtime().web(); }

    bool StepUntil(const std::function<bool()>& condition) { return testsupport::StepUntil(runtime(), condition); }

    // Sends a GET and runs frames until its callback has run.
    WebResponse Fetch(const std::string& url, double timeoutSeconds = 30) {
        std::optional<WebResponse> response;
        web().Get(
            url, [&](const WebResponse& r) { response = r; }, timeoutSeconds);
        EXPECT_TRUE(StepUntil([&] { return response.has_value(); })) << url;
        // If no answer came, an empty response lets the caller's checks fail instead of reading an
        // empty optional.
        return response.value_or(WebResponse{});
    }

    // As a member of the derived fixture it is built after the base part and destroyed before it,
    // so each test has its own server and port.
    LocalHttpServer server_;
};

TEST_F(WebClientTest, TextArrivesInACallbackOnTheMainThreadDuringAFrame) {
    std::optional<WebResponse> response;
    std::thread::id callbackThread;
    web().Get(server_.Url("/hello"), [&](const WebResponse& r) {
        response = r;
        callbackThread = std::this_thread::get_id();
    });
    // Get only starts the request: without a stepped frame there is no callback, however fast the
    // server answers.
    EXPECT_FALSE(response);
    EXPECT_EQ(web().activeCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
    // The callback runs on the thread that steps the frames, so the lambdas can write to locals
    // without a lock.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(response->succeeded()) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "hello, world");
    EXPECT_EQ(web().activeCount(), 0);
}

TEST_F(WebClientTest, RedirectsAreFollowed) {
    WebResponse response = Fetch(server_.Url("/redirect"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello, world");
}

TEST_F(WebClientTest, FailuresCarryStatusAndErrorText) {
    struct Case {
        std::string url;
        double timeoutSeconds;
        long status;
        std::string errorFragment;
    };
    // Status is 0 where no HTTP response arrived, and the error text then tells the cause.
    // Fragments such as "onnect" leave out the first letter, so they match with or without a
    // capital.
    const Case cases[] = {
        {server_.Url("/missing"), 30, 404, "HTTP 404"},
        {server_.Url("/slow"), 0.3, 0, "timed out"},
        {"http://127.0.0.1:1/closed", 30, 0, "onnect"},
        {"file:///etc/hostname", 30, 0, "rotocol"},
    };
    for (auto& c : cases) {
        WebResponse response = Fetch(c.url, c.timeoutSeconds);
        EXPECT_FALSE(response.succeeded()) << c.url;
        EXPECT_EQ(response.status, c.status) << c.url;
        EXPECT_NE(response.error.find(c.errorFragment), std::string::npos) << c.url << ": " << response.error;
    }
    // An error page still delivers its body along with the failure.
    EXPECT_EQ(Fetch(server_.Url("/missing")).body, "no such page");
}

TEST_F(WebClientTest, DownloadWritesTheFileOnlyWhenComplete) {
    // The test does not create cache/pictures itself.
    const std::string target = dataDir() + "/cache/pictures/big.txt";
    std::optional<WebResponse> response;
    web().Download(server_.Url("/big"), target, [&](const WebResponse& r) { response = r; });
    ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
    EXPECT_TRUE(response->succeeded()) << response->error;
    EXPECT_EQ(response->filePath, target);
    EXPECT_TRUE(response->body.empty());
    EXPECT_EQ(ReadFile(target), LocalHttpServer::BigBody());
    // While a transfer runs, its data may sit in a .part file; none may remain after success or
    // failure.
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));

    const std::string missing = dataDir() + "/cache/missing.txt";
    // Without the reset, the next StepUntil would return at once on the first download's response.
    response.reset();
    web().Download(server_.Url("/missing"), missing, [&](const WebResponse& r) { response = r; });
    ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
    EXPECT_EQ(response->status, 404);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBackAndLeavesNoFile) {
    const std::string target = dataDir() + "/slow.bin";
    bool called = false;
    int slow = web().Download(server_.Url("/slow"), target, [&](const WebResponse&) { called = true; });
    // The /slow page never answers, so the request is certainly unfinished when it is cancelled.
    runtime().StepFrames(3);
    web().Cancel(slow);
    // Checked without another frame in between: Cancel itself must drop the request and remove its
    // partial file.
    EXPECT_EQ(web().activeCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    // Another request still completes, and the cancelled one stays silent meanwhile.
    Fetch(server_.Url("/hello"));
    EXPECT_FALSE(called);
}

// Downloads that cannot write their file fail before any transfer, so both end in the same poll.
TEST_F(WebClientTest, CallbackMayCancelARequestEndingInTheSameFrame) {
    // A plain file stands where the target path needs a folder, so opening the target fails
    // whatever the user's permissions are.
    std::ofstream(dataDir() + "/file") << "a file, not a folder";
    const std::string unwritable = dataDir() + "/file/picture.png";
    std::vector<std::string> delivered;
    // Captured by reference: the first callback reads it only during Step, after the second
    // Download has stored its id here.
    int second = 0;
    web().Download(server_.Url("/hello"), unwritable, [&](const WebResponse& r) {
        delivered.push_back(r.error);
        web().Cancel(second);
    });
    second =
        web().Download(server_.Url("/hello"), unwritable, [&](const WebResponse&) { delivered.push_back("second"); });
    // Even an immediate failure is reported from a frame and not from inside Download.
    EXPECT_TRUE(delivered.empty());
    runtime().Step();
    // The second request has also ended by now, yet cancelling it from the first callback must
    // still suppress its own.
    EXPECT_EQ(delivered, (std::vector<std::string>{"cannot write " + unwritable}));
    EXPECT_EQ(web().activeCount(), 0);
}

TEST_F(WebClientTest, RuntimeEndsWithRequestsInFlight) {
    bool called = false;
    web().Get(server_.Url("/slow"), [&](const WebResponse&) { called = true; });
    runtime().StepFrames(2);
    // Ends the runtime while /slow still holds the connection open. The pending callback must be
    // dropped, not run with an error.
    Restart();
    EXPECT_FALSE(called);
    EXPECT_EQ(web().activeCount(), 0);
}

}  // namespace
