/*
 * Turns an ease value and a progress into eased progress, and converts ease values to and from
 * text. Evaluate pins both ends and hands the range between them to a tweeny curve. EaseName and
 * EaseFromName search one shared table, and the latter compares squashed spellings so that case
 * and separators don't matter. No mutable state is kept.
 */
#include "engine/runtime/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace tw {

namespace {

using E = tweeny::easing;

// Running from 0 to 1 makes the result the eased fraction itself, which a caller can scale onto
// its own range.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

struct NamedEase {
  Ease Value;
  const char* Name;
};

// A new ease needs a row here as well as a case in Evaluate: without the row EaseName reports it
// as "LINEAR" and EaseFromName rejects it. Row order is free, since both search the table.
constexpr NamedEase kNames[] = {
    {Ease::LINEAR, "LINEAR"},
    {Ease::IN_SINE, "IN_SINE"},       {Ease::OUT_SINE, "OUT_SINE"},       {Ease::IN_OUT_SINE, "IN_OUT_SINE"},
    {Ease::IN_QUAD, "IN_QUAD"},       {Ease::OUT_QUAD, "OUT_QUAD"},       {Ease::IN_OUT_QUAD, "IN_OUT_QUAD"},
    {Ease::IN_CUBIC, "IN_CUBIC"},     {Ease::OUT_CUBIC, "OUT_CUBIC"},     {Ease::IN_OUT_CUBIC, "IN_OUT_CUBIC"},
    {Ease::IN_QUART, "IN_QUART"},     {Ease::OUT_QUART, "OUT_QUART"},     {Ease::IN_OUT_QUART, "IN_OUT_QUART"},
    {Ease::IN_QUINT, "IN_QUINT"},     {Ease::OUT_QUINT, "OUT_QUINT"},     {Ease::IN_OUT_QUINT, "IN_OUT_QUINT"},
    {Ease::IN_EXPO, "IN_EXPO"},       {Ease::OUT_EXPO, "OUT_EXPO"},       {Ease::IN_OUT_EXPO, "IN_OUT_EXPO"},
    {Ease::IN_CIRC, "IN_CIRC"},       {Ease::OUT_CIRC, "OUT_CIRC"},       {Ease::IN_OUT_CIRC, "IN_OUT_CIRC"},
    {Ease::IN_BACK, "IN_BACK"},       {Ease::OUT_BACK, "OUT_BACK"},       {Ease::IN_OUT_BACK, "IN_OUT_BACK"},
    {Ease::IN_ELASTIC, "IN_ELASTIC"}, {Ease::OUT_ELASTIC, "OUT_ELASTIC"}, {Ease::IN_OUT_ELASTIC, "IN_OUT_ELASTIC"},
    {Ease::IN_BOUNCE, "IN_BOUNCE"},   {Ease::OUT_BOUNCE, "OUT_BOUNCE"},   {Ease::IN_OUT_BOUNCE, "IN_OUT_BOUNCE"},
};

// "OUT_BACK", "out-back" and "Out Back" all become "OUTBACK".
std::string Squash(const std::string& s) {
  std::string out;
  // The cast matters: std::toupper is undefined for a negative char other than EOF, which
  // non-ASCII text can produce.
  for (char c : s)
    if (c != '_' && c != ' ' && c != '-') out += char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// A NaN t fails the first test and gives 0, so only values strictly between 0 and 1 reach a curve.
// IN_QUAD at 0.5, for example, gives 0.25.
float Evaluate(Ease ease, float t) {
  // The ends are exact whatever the curve's floating-point path does near them, so a finished
  // tween lands precisely on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // With no default label, compilers that check enum switches can report an ease without a case.
  switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::IN_SINE: return Run(E::sinusoidalIn, t);
    case Ease::OUT_SINE: return Run(E::sinusoidalOut, t);
    case Ease::IN_OUT_SINE: return Run(E::sinusoidalInOut, t);
    case Ease::IN_QUAD: return Run(E::quadraticIn, t);
    case Ease::OUT_QUAD: return Run(E::quadraticOut, t);
    case Ease::IN_OUT_QUAD: return Run(E::quadraticInOut, t);
    case Ease::IN_CUBIC: return Run(E::cubicIn, t);
    case Ease::OUT_CUBIC: return Run(E::cubicOut, t);
    case Ease::IN_OUT_CUBIC: return Run(E::cubicInOut, t);
    case Ease::IN_QUART: return Run(E::quarticIn, t);
    case Ease::OUT_QUART: return Run(E::quarticOut, t);
    case Ease::IN_OUT_QUART: return Run(E::quarticInOut, t);
    case Ease::IN_QUINT: return Run(E::quinticIn, t);
    case Ease::OUT_QUINT: return Run(E::quinticOut, t);
    case Ease::IN_OUT_QUINT: return Run(E::quinticInOut, t);
    case Ease::IN_EXPO: return Run(E::exponentialIn, t);
    case Ease::OUT_EXPO: return Run(E::exponentialOut, t);
    case Ease::IN_OUT_EXPO: return Run(E::exponentialInOut, t);
    case Ease::IN_CIRC: return Run(E::circularIn, t);
    case Ease::OUT_CIRC: return Run(E::circularOut, t);
    case Ease::IN_OUT_CIRC: return Run(E::circularInOut, t);
    case Ease::IN_BACK: return Run(E::backIn, t);
    case Ease::OUT_BACK: return Run(E::backOut, t);
    case Ease::IN_OUT_BACK: return Run(E::backInOut, t);
    case Ease::IN_ELASTIC: return Run(E::elasticIn, t);
    case Ease::OUT_ELASTIC: return Run(E::elasticOut, t);
    case Ease::IN_OUT_ELASTIC: return Run(E::elasticInOut, t);
    case Ease::IN_BOUNCE: return Run(E::bounceIn, t);
    case Ease::OUT_BOUNCE: return Run(E::bounceOut, t);
    case Ease::IN_OUT_BOUNCE: return Run(E::bounceInOut, t);
  }
  // Reached only by a value outside the enumerators, such as a cast integer, which then eases
  // linearly.
  return t;
}

const char* EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.Value == ease) return n.Name;
  // Matches Evaluate, which also treats an unlisted value as linear.
  return "LINEAR";
}

bool EaseFromName(const std::string& name, Ease& out) {
  const std::string key = Squash(name);
  // Table names are squashed too, since they contain underscores. The whole key must match, so
  // "OUT" alone finds nothing.
  auto it = std::find_if(std::begin(kNames), std::end(kNames),
                         [&](const NamedEase& n) { return Squash(n.Name) == key; });
  if (it == std::end(kNames)) return false;
  out = it->Value;
  return true;
}

}  // namespace tw
