// The libcurl side of the game's web requests, built as the module crosswheel-net.so so that a
// start maps none of libcurl and its TLS, compression and name libraries.
#include <curl/curl.h>

#include <cctype>
#include <string_view>

#include "engine/sdl/modules/net_transport.h"

namespace engine::net {
namespace {

// The state of one exchange, given to the three callbacks as their user pointer. It lives on the
// stack of exchange(), which works because curl_easy_perform returns only when the callbacks are
// done.
struct Transfer {
  Answer answer;
  const Request* request = nullptr;
  const std::atomic<bool>* abort = nullptr;
  int64_t received = 0;
};

// Returning anything but n makes curl fail the transfer, so a short fwrite ends it too. The cap is
// tested before storing: with maxBytes 1000 and two pieces of 600, the count reaches 1200 and the
// second piece is not kept. A file takes precedence over keepBody.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  t->received += static_cast<int64_t>(n);
  if (t->request->maxBytes > 0 && t->received > t->request->maxBytes) {
    t->answer.tooLarge = true;
    return 0;  // curl stops the transfer
  }
  if (t->request->file) return std::fwrite(data, 1, n, t->request->file);
  if (t->request->keepBody) t->answer.body.append(data, n);
  return n;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// curl passes one complete header line at a time, line end included. "Content-Type: text/html\r\n"
// is split at the first colon and trimmed to "Content-Type" and "text/html"; the blank line that
// ends the headers has no colon and is skipped.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    t->answer.headers.clear();  // a new answer after a redirect or a 100 Continue
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  const std::string_view name = trim(line.substr(0, colon));
  if (!name.empty()) t->answer.headers.emplace_back(name, trim(line.substr(colon + 1)));
  return n;
}

// A nonzero result makes curl abort the transfer; this is how the caller's abort flag gets through
// the blocking call.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

class CurlTransport : public Transport {
 public:
  Answer exchange(const Request& request, const std::atomic<bool>& abort) const override;
};

// Uses a handle of its own for each call, so concurrent calls share no transfer state. A timeoutMs
// of 0 or less becomes 1 ms, since curl reads 0 as no limit.
Answer CurlTransport::exchange(const Request& request, const std::atomic<bool>& abort) const {
  Transfer t;
  t.request = &request;
  t.abort = &abort;
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.answer.error = "curl_easy_init failed";
    return t.answer;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (request.followRedirects) {
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  }
  // A connect time-out alone hangs on a silent server: the whole transfer is bounded.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(request.timeoutMs > 0 ? request.timeoutMs : 1));
  // Keeps curl from using signals for its time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (request.maxBytes > 0)  // refused at once when the server announces a larger body
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Progress reports are off by default, and without them onProgress would not be called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.acceptEncoding) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  if (request.postBody) {
    // curl does not copy the body, so it must outlive the transfer. The explicit size lets it
    // contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.postBody->size()));
  }
  curl_slist* headers = nullptr;
  for (const std::string& line : request.headers)
    headers = curl_slist_append(headers, line.c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(curl);
  // An HTTP error such as 404 also lands here: the exchange completed, so status is set and error
  // stays empty.
  if (rc == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.answer.status);
  } else {
    // The size limit can trip in onBody or, from an announced length, inside curl; both end up in
    // tooLarge.
    t.answer.tooLarge = t.answer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED;
    t.answer.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    // A failed exchange hands back no partial answer, though bytes already written to request.file
    // stay there.
    t.answer.status = 0;
    t.answer.headers.clear();
    t.answer.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return t.answer;
}

}  // namespace
}  // namespace engine::net

// One transport for the process; libcurl's global state is set up with it.
extern "C" engine::net::Transport* crosswheel_make_net_transport() {
  // The static initialiser runs once even with several threads calling, so the global set-up comes
  // before the first handle. A failure is kept as nullptr.
  static engine::net::Transport* transport = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      return static_cast<engine::net::Transport*>(nullptr);
    return static_cast<engine::net::Transport*>(new engine::net::CurlTransport);
  }();
  return transport;
}
