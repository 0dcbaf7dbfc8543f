// The JSON field layer: what each typed read refuses, enumerations by name and number, the
// strict and tolerant rules, and the path of the failing field in the message.
#include <gtest/gtest.h>

#include <limits>

#include "engine/json/JsonFields.h"

namespace tw {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

enum class Align { LEFT = 0, CENTER = 1, RIGHT = 2 };
// The table's order is the order in which the refusal message lists the names.
const EnumNames<Align> kAlign = {{"LEFT", Align::LEFT}, {"CENTER", Align::CENTER}, {"RIGHT", Align::RIGHT}};

// The message of reading `text` (the value of member "v") into a T, or "" when it was read.
template <class T>
std::string Refusal(const std::string& text, T& out) {
  // The text is pasted in unquoted, so a caller can pass any JSON value, and a string has to bring
  // its own quotes.
  json doc = json::parse("{\"v\": " + text + "}");
  try {
    // With no rules given the reader is strict and throws at the first problem. The two texts name
    // the file and the object, and they make up the start of the message.
    JsonFields f(doc, {"a.json", "thing"});
    f.Opt("v", out);
  } catch (const FieldError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonFields, TypedReadsRefuseWhatDoesNotFitAndNameTheField) {
  struct Case {
    const char* Text;
    // A plain function pointer, so one table can hold reads of different types. The lambdas below
    // capture nothing and therefore convert to it, each fixing one type for Refusal.
    std::string (*Read)(const std::string&);
    const char* Message;  // "" when the value is read
  };
  auto asInt = [](const std::string& t) { int v = 5; return Refusal(t, v); };
  auto asUnsigned = [](const std::string& t) { unsigned v = 5; return Refusal(t, v); };
  auto asFloat = [](const std::string& t) { float v = 5; return Refusal(t, v); };
  auto asDouble = [](const std::string& t) { double v = 5; return Refusal(t, v); };
  auto asBool = [](const std::string& t) { bool v = false; return Refusal(t, v); };
  auto asText = [](const std::string& t) { std::string v; return Refusal(t, v); };
  auto asVec2 = [](const std::string& t) { Vec2 v; return Refusal(t, v); };
  auto asVec3 = [](const std::string& t) { Vec3 v; return Refusal(t, v); };
  auto asVec2i = [](const std::string& t) { Vec2i v; return Refusal(t, v); };
  auto asQuat = [](const std::string& t) { Quat v; return Refusal(t, v); };
  auto asColor = [](const std::string& t) { Color v; return Refusal(t, v); };
  auto asInts = [](const std::string& t) { std::vector<int> v; return Refusal(t, v); };
  const std::string intRange = "must be a whole number from -2147483648 to 2147483647";
  // Most rows sit at an edge. 4294967297 is 2^32 + 1 and would wrap to 1, and 18446744073709551615
  // is 2^64 - 1 and would turn into -1 as a signed value. Float ends at about 3.4028e38, so 3.4e38
  // is read and -3.5e38 is not. Errors inside a value extend the path, as in "v[2]" and "v.y".
  const Case cases[] = {
      {"7", asInt, ""},
      {"3.0", asInt, ""},  // a whole value written as a float
      {"-2147483648", asInt, ""},
      {"4294967297", asInt, "field \"v\" must be a whole number from -2147483648 to 2147483647"},
      {"2147483648", asInt, "from -2147483648 to 2147483647"},
      {"18446744073709551615", asInt, "from -2147483648"},
      {"2.5", asInt, "must be a whole number"},
      {"\"3\"", asInt, "must be a whole number"},
      {"-1", asUnsigned, "must be a whole number from 0 to 4294967295"},
      {"4294967295", asUnsigned, ""},
      {"1e300", asFloat, "must be a number within float range"},
      {"-3.5e38", asFloat, "within float range"},
      {"3.4e38", asFloat, ""},
      {"1e300", asDouble, ""},
      {"\"fast\"", asFloat, "must be a number"},
      {"null", asFloat, "must be a number"},
      {"1", asBool, "must be true or false"},
      {"3", asText, "must be a text"},
      {"[1]", asVec2, "must be [x, y]"},
      {"{\"x\": 1, \"y\": 2}", asVec2, ""},
      {"{\"x\": 1}", asVec2, "field \"v.y\" is missing"},
      {"{\"x\": 1, \"y\": 2, \"q\": 3}", asVec2, "field \"v.q\" is not a field"},
      {"[1, 2, \"3\"]", asVec3, "field \"v[2]\" must be a number"},
      {"[1, 2.5]", asVec2i, "field \"v[1]\" must be a whole number"},
      {"[0, 0, 0, 0]", asQuat, "must not be a zero quaternion"},
      {"[0, 90]", asQuat, "must be Euler degrees [x, y, z] or a quaternion [x, y, z, w]"},
      {"\"red\"", asColor, "must be a colour"},
      {"[1, 0.5, 0]", asColor, ""},
      {"[1, 2, \"x\", 4]", asInts, "field \"v[2]\" must be a whole number"},
      {"5", asInts, "must be a list"},
  };
  for (const Case& c : cases) {
    std::string got = c.Read(c.Text);
    // An empty Message asks for no refusal at all; it cannot go through the search below, because
    // an empty text is found in any string.
    if (*c.Message == 0) {
      EXPECT_EQ(got, "") << c.Text;
    } else {
      EXPECT_NE(got.find(c.Message), std::string::npos) << c.Text << " gave: " << got;
      // The quote after v is left open, so "v", "v[2]" and "v.y" all match.
      EXPECT_EQ(got.rfind("a.json: thing: field \"v", 0), 0u) << got;
    }
  }
}

TEST(JsonFields, RefusedValuesLeaveTheOldValueAndGoodOnesAreExact) {
  json doc = json::parse(R"({"big": 4294967297, "q": [0, 0, 0, 2], "c": "#FF000080", "e": [0, 90, 0],
                             "ok": [1, 2, 3], "bad": [1, "x", 3]})");
  // The collecting rules write each problem here and carry on, so one reader can be tried on
  // several bad fields in a row.
  std::vector<FieldProblem> problems;
  JsonFields f(doc, {"a.json", ""}, FieldRules::Collecting(problems));
  // Added after the reader was made and still found by it: the reader looks at the document itself
  // and keeps no copy, so the document must outlive it.
  doc["inf"] = std::numeric_limits<double>::infinity();  // JSON text cannot hold one; code can
  double inf = 2;
  EXPECT_FALSE(f.Opt("inf", inf));
  EXPECT_EQ(inf, 2);
  int big = 9;
  EXPECT_FALSE(f.Opt("big", big));
  EXPECT_EQ(big, 9);
  Quat q;
  EXPECT_TRUE(f.Opt("q", q));
  // The quaternion 0, 0, 0, 2 has length 2, and dividing by it gives a w of 1.
  EXPECT_FLOAT_EQ(q.w, 1);  // normalised
  Color c;
  EXPECT_TRUE(f.Opt("c", c));
  // The last pair of digits is the alpha: hex 80 is 128, out of 255.
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  Quat e;
  EXPECT_TRUE(f.Opt("e", e));
  // Three numbers are Euler degrees: 90 about y turns the z axis onto x.
  EXPECT_NEAR((e * Vec3{0, 0, 1}).x, 1, 1e-5);
  std::vector<int> list = {7};
  EXPECT_FALSE(f.Opt("bad", list));
  // The 1 ahead of the bad element was readable, yet nothing of it reaches the list.
  EXPECT_EQ(list, std::vector<int>{7});  // all or nothing
  EXPECT_TRUE(f.Opt("ok", list));
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  // One entry for each refused read, in the order of the calls: inf, big, bad.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].Message, "must be a finite number");
  EXPECT_EQ(problems[1].Field, "big");
  EXPECT_EQ(problems[2].ToString(), "a.json: field \"bad[1]\" must be a whole number from -2147483648 to 2147483647");
}

// Names match in any case, so "center" is read. A number must equal one of the values: 7 and -1
// lie outside, 1.5 lies between two of them, and all three are refused like the unknown name
// "MIDDLE".
TEST(JsonFields, EnumerationsByNameInAnyCaseOrByANumberThatIsOneOfThem) {
  json doc = json::parse(R"({"a": "center", "b": 2, "c": 7, "d": "MIDDLE", "e": -1, "f": 1.5})");
  std::vector<FieldProblem> problems;
  JsonFields f(doc, {"t.json", "text"}, FieldRules::Collecting(problems));
  Align a = Align::LEFT, b = Align::LEFT, c = Align::LEFT, d = Align::LEFT, e = Align::LEFT, g = Align::LEFT;
  EXPECT_TRUE(f.OptEnum("a", a, kAlign));
  EXPECT_TRUE(f.OptEnum("b", b, kAlign));
  EXPECT_FALSE(f.OptEnum("c", c, kAlign));
  EXPECT_FALSE(f.OptEnum("d", d, kAlign));
  EXPECT_FALSE(f.OptEnum("e", e, kAlign));
  EXPECT_FALSE(f.OptEnum("f", g, kAlign));
  EXPECT_EQ(a, Align::CENTER);
  EXPECT_EQ(b, Align::RIGHT);
  EXPECT_EQ(c, Align::LEFT);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].ToString(), "t.json: text: field \"c\" must be one of \"LEFT\", \"CENTER\", \"RIGHT\" (or 0 to 2)");
}

TEST(JsonFields, StrictRulesRefuseUnknownAndMissingFieldsWithTheirPaths) {
  // The members "_note" and "comment" are not among the expected problems, though nothing reads
  // them: such names count as remarks. "Colour" has no such excuse.
  json doc = json::parse(R"({"Name": "x", "Colour": 1, "_note": "a comment", "comment": "also",
                             "Look": {"Size": [1, 2], "Extra": true}, "Items": [{"x": 1}, {"x": "two"}]})");
  std::vector<FieldProblem> problems;
  JsonFields f(doc, {"p.json", "product 3"}, FieldRules::Collecting(problems));
  std::string name;
  int missing = 4;
  EXPECT_TRUE(f.Req("Name", name));
  // Req reports an absent member as a problem, where Opt only returns false; both leave the
  // variable alone.
  EXPECT_FALSE(f.Req("Count", missing));
  EXPECT_EQ(missing, 4);
  JsonFields look = f.Nested("Look");
  Vec3 size;
  look.Req("Size", size);
  // Unread members are noticed only by Finish, and each nested reader needs its own call, made
  // after its last read. This one reports "Look.Extra".
  look.Finish();
  // Take hands out the raw value and marks the member as known, so that the outer Finish does not
  // report "Items".
  const json& items = *f.Take("Items");
  for (size_t i = 0; i < items.size(); ++i) {
    // The reader cannot know the index of a loose element, so the path is passed in; it becomes
    // the front of "Items[1].x".
    JsonFields item = f.Nested(items[i], "Items[" + std::to_string(i) + "]");
    int x = 0;
    item.Req("x", x);
    item.Finish();
  }
  // A nested object that is absent gives a reader with no members. Optional reads from it return
  // false and add no problem.
  JsonFields absent = f.Nested("NotThere");
  int y = 1;
  EXPECT_FALSE(absent.Opt("y", y));
  f.Finish("a product");
  std::vector<std::string> got;
  for (auto& p : problems) got.push_back(p.ToString());
  // Problems stand in the order they were found, with nested readers writing to the same list.
  // "Colour" comes last because the outer Finish runs last, and the words given to Finish end its
  // message.
  const std::vector<std::string> want = {
      "p.json: product 3: field \"Count\" is missing",
      "p.json: product 3: field \"Look.Size\" must be [x, y, z]",
      "p.json: product 3: field \"Look.Extra\" is not a field of this object",
      "p.json: product 3: field \"Items[1].x\" must be a whole number from -2147483648 to 2147483647",
      "p.json: product 3: field \"Colour\" is not a field of a product",
  };
  EXPECT_EQ(got, want);
}

TEST(JsonFields, StrictRulesThrowTheFirstProblemAndANonObjectIsOne) {
  json doc = json::parse(R"([1, 2])");
  try {
    // The check is made in the constructor, before any field is asked for, so the message has no
    // field part.
    JsonFields f(doc, {"s.json", "scene"});
    FAIL() << "a list read as an object";
  } catch (const FieldError& e) {
    EXPECT_STREQ(e.what(), "s.json: scene: must be an object");
    // The exception also carries the problem in separate parts, for callers that do not want to
    // take the text apart.
    EXPECT_EQ(e.Problem().File, "s.json");
  }
}

TEST(JsonFields, TolerantRulesIgnoreUnknownMembersAndKeepValuesOfMissingOnes) {
  // A save from another version: a member this one does not know, one it knows missing, and a
  // vector written with one member.
  ordered_json doc = ordered_json::parse(R"({"Money": 12.5, "FromTheFuture": [1], "Position": {"x": 3}})");
  ordered_json broken = ordered_json::parse(R"({"Money": "lots"})");
  // An empty file name is left out of messages, which then begin with the object, as the text
  // expected below shows.
  OrderedJsonFields f(doc, {"", "Progression"}, FieldRules::Tolerant());
  float money = 1000;
  int day = 1;
  Vec3 position{1, 2, 3};
  EXPECT_TRUE(f.Opt("Money", money));
  EXPECT_FALSE(f.Opt("CurrentDay", day));
  // Only x is in the document, so 1, 2, 3 becomes 3, 2, 3. The strict rules refuse such a vector
  // with "v.y" missing.
  EXPECT_TRUE(f.Opt("Position", position));
  // Does not throw here, although "FromTheFuture" was never read.
  f.Finish();
  EXPECT_EQ(money, 12.5f);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(position, (Vec3{3, 2, 3}));
  // Tolerance covers unknown and absent members only; a value of the wrong type still throws, and
  // money keeps the 12.5 read before.
  OrderedJsonFields g(broken, {"", "Progression"}, FieldRules::Tolerant());
  try {
    g.Opt("Money", money);
    FAIL() << "a text read as money";
  } catch (const FieldError& e) {
    EXPECT_STREQ(e.what(), "Progression: field \"Money\" must be a number");
  }
  EXPECT_EQ(money, 12.5f);
}

}  // namespace
}  // namespace tw
