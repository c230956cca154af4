/*
 * Checks HttpClient against a loopback server, and in one test against a replaced transport. A
 * request goes out through send() or get(), waitForResult() blocks until an answer is ready or its
 * time is up, and drain() runs the callbacks on the test's own thread; fetch() bundles these steps
 * for one request. The shared routes offer an echo, an error status, oversized bodies, a handler
 * that hangs and several kinds of redirect. The process-wide client is tested apart, with the
 * director's frame step doing the draining.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/media/HttpClient.h"
#include "tests/engine_media/HttpTestServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// Runs the game loop's part: waits for results and drains them until nothing is pending.
void drainUntilIdle(HttpClient& client, std::chrono::seconds limit = 15s) {
    // A steady clock keeps the limit right when the system time is changed. Running out of time is
    // not reported here, so callers check what they received.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (client.hasPending() && std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 100 ms lets the loop look at its deadline again even when no
        // transfer finishes.
        client.waitForResult(100ms);
        client.drain();
    }
}

// The total of 5 seconds lies well below the 15 seconds of drainUntilIdle(), so a stuck transfer
// ends with its own error before the helper stops waiting.
HttpRequest requestFor(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.options.connectTimeoutSeconds = 2;
    request.options.totalTimeoutSeconds = 5;
    return request;
}

// Returns nothing if the callback did not run in time, which is why callers assert the result
// before reading through it. It waits for everything pending on the client, not just for this
// request.
std::optional<HttpResponse> fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.send(std::move(request), [&](const HttpResponse& response) { result = response; });
    drainUntilIdle(client);
    return result;
}

// Passes the server object along with the httplib server because the hanging route needs it to
// block on.
void routes(httplib::Server& server, HttpTestServer& self) {
    // Writes the received request headers into the body, so a test can see what really arrived at
    // the other end.
    server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Reply", "pong");
        response.set_content("type=" + request.get_header_value("Content-Type") +
                                 " extra=" + request.get_header_value("X-Extra"),
                             "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    // The whole body is known up front, so its length is announced and the client can refuse it
    // early.
    server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
        // Called again with the number of bytes sent so far: ten calls at offsets 0 to 4500 send
        // 500 bytes each, and the call at 5000 ends the body. No length is announced, so an excess
        // shows only by counting what arrives.
        response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 5000) {
                sink.done();
                return true;
            }
            const std::string chunk(500, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get("/hang", [&self](const httplib::Request&, httplib::Response& response) {
        self.holdUntilReleased();
        response.set_content("late", "text/plain");
    });
    server.Get("/to-echo",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo"); });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    // Each hop leads to the next number, /loop/0 to /loop/1 and so on. No URL comes twice, so a
    // check for repeated addresses would not end the chain; a hop limit must.
    server.Get(R"(/loop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect("/loop/" + std::to_string(std::stoi(request.matches[1]) + 1));
    });
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Must stay above m_client: members are destroyed in reverse order, so the client goes first,
    // while its server still exists.
    HttpTestServer m_server{routes};
    HttpClient m_client;
};

}  // namespace

TEST_F(HttpClientTest, DeliversStatusBodyAndHeaders) {
    HttpRequest request = requestFor(m_server.url("/echo"));
    request.headers = {"Content-Type: application/json; charset=utf-8", "X-Extra: 42"};
    request.tag = "info";
    const auto response = fetch(m_client, request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "type=application/json; charset=utf-8 extra=42");
    // The server sent "X-Reply", so finding it in lower case shows that the lookup ignores case.
    EXPECT_EQ(response->header("x-reply"), "pong");
    EXPECT_EQ(response->tag, "info");
    EXPECT_TRUE(response->error.empty());
}

// A request that fails still reaches its callback, with succeeded false and a reason. The status
// is that of the last answer received, or 0 when none arrived; an oversized body therefore still
// reports 200.
TEST_F(HttpClientTest, FailuresCarryAReasonAndNoSuccess) {
    struct Case {
        const char* name;
        std::string url;
        std::size_t cap;
        long status;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a 404 answer", m_server.url("/missing"), 1024, 404, "404"},
        {"a body over the cap with its length", m_server.url("/big"), 1000, 200, "larger than 1000"},
        {"a chunked body over the cap", m_server.url("/big-chunked"), 1000, 200, "larger than 1000"},
        {"a redirect to a file: URL", m_server.url("/to-file"), 1024, 302, ""},
        {"endless redirects", m_server.url("/loop/0"), 1024, 302, "edirect"},
        {"a URL of another scheme", "file:///etc/passwd", 1024, 0, ""},
        {"nobody listening", "http://127.0.0.1:1/", 1024, 0, ""},
    };
    for (const Case& c : cases) {
        HttpRequest request = requestFor(c.url);
        request.options.maxBodyBytes = c.cap;
        const auto response = fetch(m_client, request);
        ASSERT_TRUE(response) << c.name;
        EXPECT_FALSE(response->succeeded) << c.name;
        EXPECT_EQ(response->status, c.status) << c.name;
        EXPECT_FALSE(response->error.empty()) << c.name;
        // The reason is a fragment. An empty one matches any text, leaving the check above to
        // demand some message; "edirect" drops its first letter to match either case.
        EXPECT_NE(response->error.find(c.reason), std::string::npos) << c.name << ": " << response->error;
        // The password file holds "root:", so this shows that neither file: case handed out local
        // content.
        EXPECT_EQ(response->body.find("root:"), std::string::npos) << c.name;
        // A cap of 1000 marks the two oversized bodies: what arrived before the cap must not be
        // handed out as a partial body.
        if (c.cap == 1000) {
            EXPECT_TRUE(response->body.empty()) << c.name;
        }
    }
}

TEST_F(HttpClientTest, FollowsAnHttpRedirect) {
    const auto response = fetch(m_client, requestFor(m_server.url("/to-echo")));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    // Only /echo sets this header, so it also proves that the second hop was reached.
    EXPECT_EQ(response->header("X-Reply"), "pong") << "headers are the final hop's";
}

TEST_F(HttpClientTest, RedirectsBeyondTheLimitStop) {
    HttpRequest request = requestFor(m_server.url("/loop/0"));
    // Allows the hops to /loop/1 and /loop/2; the one to /loop/3 is the third and must fail.
    request.options.maxRedirects = 2;
    const auto response = fetch(m_client, request);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
}

TEST_F(HttpClientTest, TheTotalTimeoutEndsAHangingTransfer) {
    HttpRequest request = requestFor(m_server.url("/hang"));
    // Far shorter than the 10 seconds the handler may hold, so the end has to come from the
    // client.
    request.options.totalTimeoutSeconds = 1;
    const auto response = fetch(m_client, request);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_NE(response->error.find("imeout"), std::string::npos) << response->error;
}

TEST_F(HttpClientTest, ASlowServerDoesNotHoldTheLoopOrOtherTransfers) {
    std::vector<std::string> order;
    // The slow request goes first: if transfers ran one after another, the echo would be stuck
    // behind it.
    m_client.send(requestFor(m_server.url("/hang")), [&](const HttpResponse& r) { order.push_back(r.body); });
    m_client.send(requestFor(m_server.url("/echo")), [&](const HttpResponse&) { order.push_back("fast"); });
    // Nothing has been drained yet, so both count as pending whether or not the echo has already
    // finished.
    EXPECT_EQ(m_client.pendingCount(), 2u);

    // The loop keeps running frames while the slow answer is held back.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (order.empty() && std::chrono::steady_clock::now() < deadline) {
        m_client.waitForResult(50ms);
        m_client.drain();
    }
    ASSERT_EQ(order, std::vector<std::string>{"fast"});
    EXPECT_TRUE(m_client.hasPending());

    // Lets the handler answer before the request's own 5 second timeout, so the recorded body is
    // "late" and not an empty one.
    m_server.release();
    drainUntilIdle(m_client);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "late"}));
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsideDrainOnTheCallingThread) {
    std::optional<std::thread::id> ranOn;
    m_client.send(requestFor(m_server.url("/echo")),
                  [&](const HttpResponse&) { ranOn = std::this_thread::get_id(); });
    // Reports that a result is ready without running its callback.
    ASSERT_TRUE(m_client.waitForResult(10s));
    EXPECT_FALSE(ranOn) << "a finished transfer waits for the frame";
    m_client.drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(m_client.hasPending());
}

TEST_F(HttpClientTest, TransfersStartedByACallbackKeepTheClientPending) {
    int finished = 0;
    m_client.send(requestFor(m_server.url("/echo")), [&](const HttpResponse&) {
        ++finished;
        // Sends from inside drain(), so the client has to accept new requests while it is
        // delivering results.
        m_client.send(requestFor(m_server.url("/echo")), [&](const HttpResponse&) { ++finished; });
    });
    while (finished == 0) {
        m_client.waitForResult(100ms);
        m_client.drain();
    }
    // The follow-up was not delivered by the drain() call that started it; it stays counted until
    // a later one.
    EXPECT_TRUE(m_client.hasPending()) << "the follow-up transfer is under way";
    drainUntilIdle(m_client);
    EXPECT_EQ(finished, 2);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsTransfersUnderWay) {
    // Declared outside the client's scope, so a callback run during destruction would still be
    // seen.
    bool ran = false;
    {
        HttpClient client;
        client.send(requestFor(m_server.url("/hang")), [&](const HttpResponse&) { ran = true; });
    }
    EXPECT_FALSE(ran);
}

TEST(HttpClientInTheLoop, TheProcessClientIsDrainedAtTheStartOfEachFrame) {
    HttpTestServer server{routes};
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by the whole process, so it is reset before and after to keep tests
    // apart.
    director->reset();
    HttpClient& client = HttpClient::getInstance();
    client.attachToDirector();
    // Attaching again must do no harm: the final count still shows one callback per request.
    client.attachToDirector();
    int ran = 0;
    client.send(requestFor(server.url("/echo")), [&](const HttpResponse&) { ++ran; });
    client.send(requestFor(server.url("/echo")), [&](const HttpResponse&) { ++ran; });
    ASSERT_TRUE(client.waitForResult(10s));
    EXPECT_EQ(ran, 0) << "a finished transfer waits for the next frame";
    director->stepFrame();
    // The wait promised one finished transfer; the other may need a later frame.
    EXPECT_GE(ran, 1);
    while (client.hasPending()) {
        client.waitForResult(100ms);
        director->stepFrame();
    }
    EXPECT_EQ(ran, 2);
    director->reset();
}

// A replaced transport answers in place of the network, and its answer still waits for drain(), as a real
// response would: callbacks keep running on the game loop, in order.
TEST(HttpClientTransport, AnswersEveryRequestThroughDrainUntilTheNetworkIsBack) {
    HttpClient client;
    std::vector<std::string> asked;
    client.setTransport([&asked](const HttpRequest& request) {
        // Runs during send() and get(), as the check before drain() shows. It leaves url and tag
        // unset; the client fills them in from the request, which the first received line relies
        // on.
        asked.push_back(request.url);
        HttpResponse response;
        response.succeeded = true;
        response.status = 200;
        response.body = "for " + request.url;
        return response;
    });
    std::vector<std::string> received;
    HttpRequest request;
    // Names under .invalid never resolve, so a successful answer cannot have come from the
    // network.
    request.url = "http://example.invalid/a";
    request.tag = "first";
    client.send(request, [&received](const HttpResponse& response) {
        received.push_back(response.tag + " " + response.url + " " + response.body);
    });
    client.get("http://example.invalid/b", {}, [&received](const HttpResponse& response) {
        received.push_back(response.url + " " + response.body);
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"http://example.invalid/a", "http://example.invalid/b"}));
    EXPECT_TRUE(received.empty()) << "answers wait for drain()";
    EXPECT_EQ(client.pendingCount(), 2u);
    client.drain();
    EXPECT_EQ(received,
              (std::vector<std::string>{"first http://example.invalid/a for http://example.invalid/a",
                                        "http://example.invalid/b for http://example.invalid/b"}));
    EXPECT_FALSE(client.hasPending());

    // A null transport switches back to the network path, which refuses the unknown scheme. The
    // unchanged count of asked URLs then proves that the old function was not called.
    client.setTransport(nullptr);
    client.get("nothttp://x", {}, [&received](const HttpResponse& response) {
        received.push_back(response.succeeded ? "fetched" : "refused by the network path");
    });
    drainUntilIdle(client);
    EXPECT_EQ(received.back(), "refused by the network path");
    EXPECT_EQ(asked.size(), 2u);
}
