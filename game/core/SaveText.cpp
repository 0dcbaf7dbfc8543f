// Parsing a save's text through a SAX pass that builds the document bottom-up: members and
// elements are gathered in plain vectors and moved into their object or array once it closes, so
// a value is never copied (the order-keeping object type copies its members whenever it grows,
// recursively and once per insert), and duplicate keys are found through an index rather than a
// scan per key.
#include "game/core/SaveText.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/SaveLimits.h"

namespace tillwick {

namespace {

// Turns save text into a SaveState and back again. ReadSaveText is the path in: it parses the text
// into a document, checks the format version, reads the containers and then totals the products,
// and the first step that fails ends the read with a status and a message. WriteSaveText is the
// path out, and it relies on the same member names that ReadSaveDocument looks up. The version
// check comes before any container is touched, but a failure after it can leave the target state
// partly replaced.
constexpr const char* kVersionKey = "FormatVersion";

// Receives the parser's events. Each open object or array has a Frame on m_Stack, and a finished
// value goes to the top frame, or becomes m_Root when none is open. A callback that returns false
// stops the parse.
class DocumentBuilder {
 public:
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  Json& Result() { return m_Root; }
  const std::string& Error() const { return m_Error; }

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const string_t&) { return Put(Json(v)); }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t&) { return Refuse("binary values are not JSON text"); }

  bool start_object(std::size_t) { return Open(true); }
  bool key(string_t& k) {
    // The name waits in the frame until its value arrives. A nested container gets a frame of its
    // own, so the outer name is still there when the inner one closes.
    m_Stack.back().Key = std::move(k);
    return true;
  }
  bool end_object() {
    // The frame must leave the stack before Put, so that the finished object lands in its parent
    // and not in itself.
    Frame frame = std::move(m_Stack.back());
    m_Stack.pop_back();
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(frame.Members.size());
    // This has to run before the move below, because emplace_back on the underlying vector does
    // not look for an existing key.
    MergeDuplicates(frame.Members);
    for (auto& [k, v] : frame.Members)
      if (!v.is_discarded()) members.emplace_back(std::move(k), std::move(v));
    return Put(std::move(object));
  }

  bool start_array(std::size_t) { return Open(false); }
  bool end_array() {
    Frame frame = std::move(m_Stack.back());
    m_Stack.pop_back();
    Json array = Json::array();
    array.get_ref<Json::array_t&>() = std::move(frame.Elements);
    return Put(std::move(array));
  }

  // The parameter is the library's base exception because numbers too large for a double are
  // reported here as well as syntax errors.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return Refuse(e.what()); }

 private:
  struct Frame {
    bool IsObject = false;
    string_t Key;
    std::vector<std::pair<string_t, Json>> Members;
    Json::array_t Elements;
  };

  bool Open(bool object) {
    // Tested before the push, so exactly kMaxNesting containers may be open at once and the next
    // one is refused.
    if (m_Stack.size() >= SaveLimits::kMaxNesting)
      return Refuse("nested deeper than " + std::to_string(SaveLimits::kMaxNesting) + " levels");
    m_Stack.emplace_back();
    m_Stack.back().IsObject = object;
    return true;
  }

  bool Put(Json&& value) {
    if (m_Stack.empty()) {
      m_Root = std::move(value);
      return true;
    }
    Frame& top = m_Stack.back();
    if (top.IsObject)
      top.Members.emplace_back(std::move(top.Key), std::move(value));
    else
      top.Elements.push_back(std::move(value));
    return true;
  }

  // A key given twice keeps its first place and its last value, as a plain parse does. The
  // later copies are marked discarded and left out.
  static void MergeDuplicates(std::vector<std::pair<string_t, Json>>& members) {
    // Up to 16 members, comparing pairs costs at most 120 key comparisons and needs no index.
    constexpr size_t kScanLimit = 16;
    if (members.size() <= kScanLimit) {
      for (size_t i = 1; i < members.size(); ++i)
        for (size_t k = 0; k < i; ++k)
          if (!members[k].second.is_discarded() && members[k].first == members[i].first) {
            // For a:1, b:2, a:3 the third value moves into the first slot and the third entry is
            // discarded, which leaves a:3, b:2.
            members[k].second = std::move(members[i].second);
            members[i].second = Json(Json::value_t::discarded);
            break;
          }
      return;
    }
    // The index holds views into the members' own key strings. They stay valid because the loop
    // moves only values and never resizes the vector or touches a key.
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      auto [it, added] = first.emplace(members[i].first, i);
      if (added) continue;
      members[it->second].second = std::move(members[i].second);
      members[i].second = Json(Json::value_t::discarded);
    }
  }

  bool Refuse(std::string why) {
    if (m_Error.empty()) m_Error = std::move(why);
    return false;
  }

  std::vector<Frame> m_Stack;
  Json m_Root;
  std::string m_Error;
};

// Reads the format version member's value; false when it is not a whole number of at least 1
// (JSON text gives non-negative whole numbers as unsigned ones).
bool ReadVersion(const Json& value, int& version) {
  // Refuses -1, 2.0 and "2" alike, since none of them is stored as an unsigned number.
  if (!value.is_number_unsigned()) return false;
  auto v = value.get<std::uint64_t>();
  // Without the clamp, 4294967297 would narrow to 1 and pass for an old version.
  version = v > std::uint64_t(INT32_MAX) ? INT32_MAX : int(v);  // any huge version is newer
  return v >= 1;
}

// Adds up magnitudes, so a negative count cannot cancel a positive one. The sum is 64-bit because
// counts are bounded one by one: 22 of them at 100000000 already exceed an int. Null entries count
// as nothing.
std::int64_t StoreProducts(const SaveState& s) {
  std::int64_t total = 0;
  auto bundle = [&](const ItemQuantity* q) {
    if (!q) return;
    for (auto& [id, count] : q->Products) total += count < 0 ? -std::int64_t(count) : count;
  };
  auto box = [&](const BoxData* b) {
    if (b) total += b->ProductCount < 0 ? -std::int64_t(b->ProductCount) : b->ProductCount;
  };
  const auto& p = s.Progression;
  for (auto& b : p.BoxDatas) box(b.get());
  for (auto& r : p.RackDatas)
    if (r)
      for (auto& slot : r->RackSlots)
        if (slot)
          for (auto& b : slot->RackedBoxDatas) box(b.get());
  for (auto& d : p.DisplayDatas)
    if (d)
      for (auto& q : d->DisplaySlots) bundle(q.get());
  for (auto& q : p.CartData.ProductInCarts) bundle(q.get());
  for (auto& q : p.CartData.FurnituresInCarts) bundle(q.get());
  return total;
}

}  // namespace

// On failure the document is left as it was and error holds the reason.
bool ParseSaveJson(std::string_view text, Json& document, std::string& error) {
  // The parser takes a NUL byte for the end of its input and would load the text before it.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    error = "a NUL byte at offset " + std::to_string(nul);
    return false;
  }
  DocumentBuilder builder;
  bool ok = false;
  try {
    // The last argument makes the parse strict: anything but whitespace after the document is an
    // error.
    ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (!ok) {
    error = builder.Error().empty() ? "not a JSON document" : builder.Error();
    return false;
  }
  document = std::move(builder.Result());
  return true;
}

// Looks only at the first member, which is enough because SaveDocument writes the version first.
// Text that starts in another way counts as version 1.
int PeekFormatVersion(std::string_view text) {
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  auto expect = [&](std::string_view s) {
    skipSpace();
    // The offset never passes the end of the text, so substr cannot throw; at the end it gives an
    // empty view, which does not match.
    if (text.substr(i, s.size()) != s) return false;
    i += s.size();
    return true;
  };
  if (!expect("{") || !expect("\"FormatVersion\"") || !expect(":")) return 1;
  skipSpace();
  int version = 0;
  // Reads the leading digits and ignores what follows, so a file cut off or malformed later still
  // gives its version. With no digits, version stays 0 and 1 is returned.
  auto r = std::from_chars(text.data() + i, text.data() + text.size(), version);
  if (r.ec == std::errc::result_out_of_range) return INT32_MAX;
  return r.ec == std::errc() && version >= 1 ? version : 1;
}

SaveReadResult ReadSaveText(std::string_view text, SaveState& into) {
  SaveReadResult result;
  Json document;
  if (!ParseSaveJson(text, document, result.Message)) {
    // A file from a newer version may hold what this one cannot parse: it is not ours to judge.
    result.Version = PeekFormatVersion(text);
    if (result.Version > SaveLimits::kFormatVersion) result.Status = SaveReadStatus::NEWER_VERSION;
    return result;
  }
  if (!document.is_object()) {
    result.Message = "the document is not an object";
    return result;
  }
  // A document without the member is accepted and keeps the version that the result started with.
  if (auto it = document.find(kVersionKey); it != document.end() && !ReadVersion(*it, result.Version)) {
    result.Message = std::string(kVersionKey) + ": expected a whole number of at least 1";
    return result;
  }
  if (result.Version > SaveLimits::kFormatVersion) {
    result.Status = SaveReadStatus::NEWER_VERSION;
    return result;
  }
  try {
    ReadSaveDocument(document, into);
  } catch (const SaveFormatError& e) {
    result.Message = e.what();
    return result;
  }
  // Can only run once the containers are filled, so a refusal here comes after the state has been
  // overwritten.
  if (StoreProducts(into) > SaveLimits::kMaxStoreProducts) {
    result.Message = "more products than a store can hold";
    return result;
  }
  // Tells a save with progress from one where the progression containers merely kept their earlier
  // values.
  result.HasProgression = document.contains("Progression");
  result.Status = SaveReadStatus::LOADED;
  return result;
}

Json SaveDocument(const SaveState& s) {
  Json document = Json::object();
  // Must stay the first member, because PeekFormatVersion looks nowhere else.
  document[kVersionKey] = SaveLimits::kFormatVersion;
  document["Progression"] = ToJson(s.Progression);
  document["Quality"] = ToJson(s.Settings);
  document["Onboarding"] = ToJson(s.Onboarding);
  document["Price"] = ToJson(s.Price);
  document["Expenses"] = ToJson(s.Expenses);
  document["Employees"] = ToJson(s.Employees);
  document["Storage"] = ToJson(s.Storage);
  return document;
}

// Indents by one tab per level. The library's dump throws when a string is not valid UTF-8, so
// this can throw too.
std::string WriteSaveText(const SaveState& state) { return SaveDocument(state).dump(1, '\t'); }

// Reads in a fixed order and stops at the first SaveFormatError: a bad "Price" leaves Progression,
// Settings and Onboarding already replaced.
void ReadSaveDocument(const Json& document, SaveState& into) {
  if (!document.is_object()) throw SaveFormatError("the document is not an object");
  auto read = [&](const char* key, auto& container) {
    auto it = document.find(key);
    // The key doubles as the path prefix, so an error names the member as it appears in the file,
    // "Quality" rather than Settings.
    if (it != document.end()) FromJson(*it, container, key);
  };
  read("Progression", into.Progression);
  read("Quality", into.Settings);
  read("Onboarding", into.Onboarding);
  read("Price", into.Price);
  read("Expenses", into.Expenses);
  read("Employees", into.Employees);
  read("Storage", into.Storage);
}

}  // namespace tillwick
