/*
 * Turns subgraph records into JSON text and back, and splits the id lists that elements carry.
 * Reading is strict: one malformed record fails the whole text with an error naming the key. The
 * record's order of data entries survives both directions because the ordered JSON type keeps
 * insertion order.
 */
#include "io/GraphMLSubGraphs.h"

#include <nlohmann/json.hpp>

namespace mrv {

using Json = nlohmann::ordered_json;

std::string subGraphRecordsToJson(const std::vector<SubGraphRecord>& records) {
  Json array = Json::array();
  for (const SubGraphRecord& record : records) {
    Json object = {{"id", record.id}, {"parent", record.parent}};
    if (!record.holder.empty()) object["holder"] = record.holder;
    Json data = Json::object();
    // A key that occurs twice keeps its first position but takes the last text.
    for (const auto& [key, text] : record.data) data[key] = text;
    object["data"] = std::move(data);
    array.push_back(std::move(object));
  }
  // Bytes that are no UTF-8 read back as U+FFFD, as everywhere else in the file.
  return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// An absent optional member succeeds and leaves `text` as it was; a member that is present but not
// a string fails even when optional.
bool readText(const Json& object, const char* name, bool required, std::string& text) {
  auto found = object.find(name);
  if (found == object.end()) return !required;
  if (!found->is_string()) return false;
  text = found->get<std::string>();
  return true;
}

}  // namespace

bool subGraphRecordsFromJson(const std::string& text, std::vector<SubGraphRecord>& records, std::string& error) {
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  const Json array = Json::parse(text, nullptr, false);
  if (array.is_discarded() || !array.is_array()) {
    error = std::string(SubGraphsKeyName) + " is not a JSON array of subgraph records";
    return false;
  }
  // Cleared only once the text is known to be an array; if a later record fails, those read before
  // it stay in `records`.
  records.clear();
  for (const Json& object : array) {
    SubGraphRecord record;
    const bool ok = object.is_object() && readText(object, "id", true, record.id) &&
                    readText(object, "parent", true, record.parent) &&
                    readText(object, "holder", false, record.holder) && !record.id.empty();
    // The lookup runs only after the record has proved to be an object; "data" itself may be
    // absent.
    auto data = ok ? object.find("data") : object.end();
    if (!ok || (data != object.end() && !data->is_object())) {
      error = std::string(SubGraphsKeyName) + ": a record without id and parent texts";
      return false;
    }
    if (data != object.end())
      for (auto entry = data->begin(); entry != data->end(); ++entry) {
        if (!entry.value().is_string()) {
          error = std::string(SubGraphsKeyName) + ": the value of '" + entry.key() + "' of " + record.id +
                  " is not a text";
          return false;
        }
        record.data.emplace_back(entry.key(), entry.value().get<std::string>());
      }
    records.push_back(std::move(record));
  }
  return true;
}

// Runs of whitespace count as one separator and blank ends add nothing: " G1  G2 " gives G1 and
// G2, and an empty text gives no ids.
std::vector<std::string> splitGraphIds(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (true) {
    start = text.find_first_not_of(" \t\r\n", start);
    if (start == std::string::npos) return ids;
    const size_t end = text.find_first_of(" \t\r\n", start);
    ids.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return ids;
    start = end;
  }
}

}  // namespace mrv
