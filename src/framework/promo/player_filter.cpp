/*
 * Decides whether a start is restricted, first from the device's locale and then, where permitted,
 * from the country code a web service returns. Decide runs as a routine: the locale check can end
 * it before any request is made, otherwise it waits across frames for the HTTP answer. The
 * filter's lists are only read here; the request's callback and the waiting routine share one
 * small Answer object.
 */
#include "framework/promo/player_filter.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"

namespace framework {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
  // be negative, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool containsAny(const std::string& text, const std::vector<std::string>& parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) {
    // An empty part is skipped because find would match it in every text and so restrict everyone.
    // The text must already be in lower case, as only the parts are lowered here.
    return !part.empty() && text.find(lower(part)) != std::string::npos;
  });
}

}  // namespace

bool PlayerFilter::IsRestrictedLocale(const engine::LocaleParts& locale) const {
  const std::string language = lower(locale.language);
  // The language has to equal an entry, case aside, whereas the region below only has to contain
  // one.
  if (std::any_of(RestrictLanguages.begin(), RestrictLanguages.end(),
                  [&](const std::string& l) { return lower(l) == language; }))
    return true;
  return containsAny(lower(locale.region), RestrictRegions);
}

bool PlayerFilter::IsRestrictedAnswer(std::string_view body) const {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // tests.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  const auto code = doc.find("country_code");
  if (code == doc.end() || !code->is_string()) return false;
  return containsAny(lower(code->get<std::string>()), RestrictRegionsByIP);
}

bool PlayerFilter::ShouldAskGeolocation(bool noticeAccepted, bool networkReachable) const {
  return !IPSite.empty() && !RestrictRegionsByIP.empty() && noticeAccepted && networkReachable;
}

engine::Routine PlayerFilter::Decide(engine::HttpClient& http, engine::LocaleParts locale,
                                     bool noticeAccepted, bool networkReachable,
                                     std::function<void(StartDecision)> done) const {
  if (IsRestrictedLocale(locale)) {
    if (done) done(StartDecision::Restricted);
    co_return;
  }
  if (ShouldAskGeolocation(noticeAccepted, networkReachable)) {
    struct Answer {
      bool done = false;
      engine::HttpResponse response;
    };
    // Shared with the callback, so an answer that arrives after the routine has given up or gone
    // still writes to live memory.
    auto answer = std::make_shared<Answer>();
    http.get(IPSite, kGeolocationTimeoutMs, kGeolocationMaxBytes,
             [answer](const engine::HttpResponse& response) {
               answer->response = response;
               answer->done = true;
             });
    // The client answers within its time-out; the deadline also covers a client shut down. Both
    // run on the wall clock, whatever the frame clock does: a lockstep run has the answer in
    // the next frame anyway.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kGeolocationTimeoutMs + 1000);
    // Only plain captures in the wait: g++ 12 destroys a co_await operand's temporaries twice.
    co_await engine::until([a = answer.get(), deadline] {
      return a->done || std::chrono::steady_clock::now() > deadline;
    });
    if (!answer->response.ok()) {
      const engine::HttpResponse& r = answer->response;
      // A missing answer is told apart first, since its response still holds only default values.
      const std::string reason = !answer->done     ? std::string("no answer in time")
                                 : r.error.empty() ? "HTTP " + std::to_string(r.status)
                                                   : r.error;
      engine::log::warning("start gate: geolocation failed (" + reason + "); not restricted");
    } else if (IsRestrictedAnswer(answer->response.body)) {
      if (done) done(StartDecision::Restricted);
      co_return;
    }
  }
  // Reached when no request was made, when it failed, or when the country is not on the list.
  if (done) done(StartDecision::Play);
}

}  // namespace framework
