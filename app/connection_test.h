// The start-up test for an internet connection.
#pragma once

#include <windows.h>

namespace tovrin {

struct ConnectionTestOptions {
    const char* url;
    // How long the caller waits for the answer.  WinINet's own time-outs are
    // not honoured everywhere, so the test keeps its own deadline.
    DWORD deadlineMs;
    // Ask the system first whether it is online at all.
    bool requireConnectedState;
};

// How long start-up waits for the test page.  On a slow link the name lookup
// and the TLS handshake alone can take more than 5 s, and a user who is
// online must not be told to connect and sent away.
inline constexpr DWORD kConnectionTestDeadlineMs = 10000;

// The options the shipped program uses: the public test page, the deadline
// above, and the system asked first.
ConnectionTestOptions DefaultConnectionTest();

// True when the system reports a connection (if asked) and the page at `url`
// opened before the deadline.  Any answer for which WinINet returns a handle
// counts, whatever its HTTP status.  Runs the request on a worker thread that
// closes its own handles when it finishes, so a host that never answers costs
// the caller at most the deadline.  While it waits, the calling thread still
// handles the messages that other threads and the system send to it (an OLE
// thread must not sit blind), and nothing else: posted messages stay queued.
bool TestInternetConnection(const ConnectionTestOptions& options);

// The probe that the main window's "created" handler asks.  Tests put their
// own here; the shipped program never changes it.
using ConnectionProbe = bool (*)();
extern ConnectionProbe g_connectionProbe;

}  // namespace tovrin
