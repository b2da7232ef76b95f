#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include <wininet.h>

#include "app/connection_test.h"
#include "tests/harness/harness.h"

namespace {

// A listener on 127.0.0.1 with a port of the system's choosing.  Each accepted
// connection gets `reply`, `delayMs` after its request arrived; when `accept`
// is false it gets nothing at all, not even an accept, so the client waits
// forever.
class LocalServer {
public:
    LocalServer(bool accept, std::string reply, DWORD delayMs = 0) : reply_(std::move(reply)), delayMs_(delayMs) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        int len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (accept) thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        stop_ = true;
        closesocket(listener_);
        if (thread_.joinable()) thread_.join();
        WSACleanup();
    }
    std::string Url(const char* path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

private:
    void Serve() {
        while (!stop_) {
            SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) return;
            char buffer[2048];
            recv(client, buffer, sizeof buffer, 0);
            Sleep(delayMs_);
            send(client, reply_.data(), static_cast<int>(reply_.size()), 0);
            shutdown(client, SD_SEND);
            closesocket(client);
        }
    }
    std::string reply_;
    DWORD delayMs_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

const char kOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
const char kNotFound[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

bool Probe(const std::string& url, DWORD deadline = 3000) {
    return tovrin::TestInternetConnection({url.c_str(), deadline, false});
}

TEST(ConnectionTest, AnAnsweringServerMeansOnlineWhateverTheStatus) {
    LocalServer ok(true, kOk);
    EXPECT_TRUE(Probe(ok.Url()));
    LocalServer notFound(true, kNotFound);
    EXPECT_TRUE(Probe(notFound.Url("/missing")));
}

TEST(ConnectionTest, ARefusedConnectionMeansOffline) {
    int port = 0;
    {
        LocalServer closed(false, "");
        port = closed.port();
    }  // the port is closed again: connections are refused
    EXPECT_FALSE(Probe("http://127.0.0.1:" + std::to_string(port) + "/"));
}

TEST(ConnectionTest, AServerThatNeverAnswersCostsOnlyTheDeadline) {
    LocalServer silent(false, "");
    const DWORD start = GetTickCount();
    EXPECT_FALSE(Probe(silent.Url(), 500));
    // Unbounded, WinINet waits minutes here; the loose bound only tells
    // "returned at its deadline" from "blocked".
    EXPECT_LT(GetTickCount() - start, 20000u);
}

TEST(ConnectionTest, AMalformedUrlMeansOffline) {
    EXPECT_FALSE(Probe("not a url"));
    EXPECT_FALSE(tovrin::TestInternetConnection({nullptr, 500, false}));
}

// On a slow link the name lookup and the TLS handshake alone can take more
// than 5 s; such a user is online.
TEST(ConnectionTest, TheShippedProbeWaitsForAnAnswerThatTakesMoreThanFiveSeconds) {
    LocalServer slow(true, kOk, 5500);
    const std::string url = slow.Url();
    tovrin::ConnectionTestOptions options = tovrin::DefaultConnectionTest();
    options.url = url.c_str();
    options.requireConnectedState = false;  // the system's own report is tested where it says offline
    EXPECT_TRUE(tovrin::TestInternetConnection(options));
}

// While the probe waits, the thread answers what other threads send it (an
// OLE thread must not sit blind for seconds) and takes nothing from its queue.
struct Handled {
    UINT message;
    bool whileProbing;
};
std::vector<Handled> g_handled;
std::atomic<bool> g_probing{false};
constexpr UINT kSent = WM_APP + 1, kPosted = WM_APP + 2;

LRESULT CALLBACK NoteWhenHandled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSent || message == kPosted) {
        g_handled.push_back({message, g_probing.load()});
        return 7;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ConnectionTest, WhileWaitingTheThreadAnswersSentMessagesAndLeavesPostedOnesQueued) {
    harness::TestWindow::Options o;
    o.className = harness::TestWindowClass(L"ProbeWaitWindow", NoteWhenHandled);
    o.show = false;
    harness::TestWindow window(o);
    g_handled.clear();
    LocalServer silent(false, "");
    const std::string url = silent.Url();
    PostMessageW(window, kPosted, 0, 0);

    DWORD_PTR answer = 0;
    std::thread other([&] {
        while (!g_probing) Sleep(1);
        SendMessageTimeoutW(window, kSent, 0, 0, SMTO_NORMAL, 20000, &answer);
    });
    g_probing = true;
    EXPECT_FALSE(tovrin::TestInternetConnection({url.c_str(), 2000, false}));
    g_probing = false;
    harness::PumpMessages();
    other.join();

    EXPECT_EQ(answer, 7u);
    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_EQ(g_handled[0].message, kSent);
    EXPECT_TRUE(g_handled[0].whileProbing) << "the sent message was answered during the wait";
    EXPECT_EQ(g_handled[1].message, kPosted);
    EXPECT_FALSE(g_handled[1].whileProbing) << "the posted message waited for the message loop";
}

// Runs where the system reports no connection (test_app_offline, in a network
// namespace whose loopback still carries a local server); elsewhere skipped.
bool SystemMustBeOffline() { return std::getenv("ORVIA_SYSTEM_OFFLINE") != nullptr; }

TEST(ConnectionTestSystemOffline, AsksTheSystemFirstAndBelievesIt) {
    DWORD flags = 0;
    const bool systemOnline = InternetGetConnectedState(&flags, 0) != FALSE;
    if (systemOnline) {
        ASSERT_FALSE(SystemMustBeOffline()) << "this run must see a system that reports no connection";
        GTEST_SKIP() << "the system reports a connection; test_app_offline runs this where it does not";
    }
    LocalServer ok(true, kOk);
    const std::string url = ok.Url();
    ASSERT_TRUE(tovrin::TestInternetConnection({url.c_str(), 3000, false})) << "the page itself can be opened";
    EXPECT_FALSE(tovrin::TestInternetConnection({url.c_str(), 3000, true}));
    tovrin::ConnectionTestOptions shipped = tovrin::DefaultConnectionTest();
    shipped.url = url.c_str();
    EXPECT_FALSE(tovrin::TestInternetConnection(shipped)) << "the shipped probe asks the system first";
}

}  // namespace
