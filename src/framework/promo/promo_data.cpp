/*
 * Turns a promotion record's JSON into text fields and reads its sizes back as bounded numbers;
 * one odd field does not reject the record.
 */
#include "framework/promo/promo_data.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace framework {
namespace {

using Json = nlohmann::json;

void readText(const Json& doc, const char* key, std::string& field) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  // Only strings and whole numbers are taken: 720 becomes "720", while 720.5, true or null leave
  // the field as it was.
  if (it->is_string()) {
    field = it->get<std::string>();
  } else if (it->is_number_integer()) {
    field = it->dump();
  }
}

int pixels(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits, with an optional minus: "720" passes, "720px", " 720" and ""
  // give 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value >= 1 && value <= 8192 ? value : 0;
}

}  // namespace

std::optional<PromoData> PromoData::FromJson(std::string_view json) {
  const Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PromoData data;
  readText(doc, "actionType", data.actionType);
  readText(doc, "actionValue", data.actionValue);
  readText(doc, "width", data.width);
  readText(doc, "height", data.height);
  readText(doc, "videoUrl", data.videoUrl);
  readText(doc, "imageUrl", data.imageUrl);
  readText(doc, "promoUrl", data.promoUrl);
  return data;
}

int PromoData::widthPixels() const { return pixels(width); }
int PromoData::heightPixels() const { return pixels(height); }

}  // namespace framework
