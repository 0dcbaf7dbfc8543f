#pragma once
// The one insertion-ordered map of the game. Every map whose "first key" or iteration order a
// rule depends on (product counts and prices of a bundle, shopping lists, carts, bills) uses it.
// Lookups are linear: these maps hold a handful of entries.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tw {

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  bool Contains(const K& key) const { return Find(key) != m_Entries.end(); }
  size_t Size() const { return m_Entries.size(); }
  bool Empty() const { return m_Entries.empty(); }
  void Clear() { m_Entries.clear(); }

  // Inserts at the end when absent; keeps the position when present.
  V& operator[](const K& key) {
    auto it = Find(key);
    if (it != m_Entries.end()) return it->second;
    m_Entries.emplace_back(key, V{});
    return m_Entries.back().second;
  }
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }
  // Adds only when absent; false when the key was already there.
  bool Add(const K& key, V value) {
    if (Contains(key)) return false;
    m_Entries.emplace_back(key, std::move(value));
    return true;
  }
  // Appends without looking for the key, for readers that have made sure it is absent (a saved
  // map of any size then reads in linear time).
  void AppendAbsent(const K& key, V value) { m_Entries.emplace_back(key, std::move(value)); }
  bool Remove(const K& key) {
    auto it = Find(key);
    if (it == m_Entries.end()) return false;
    m_Entries.erase(it);
    return true;
  }
  const V& At(const K& key) const {
    auto it = Find(key);
    if (it == m_Entries.end()) throw std::out_of_range("OrderedMap: missing key");
    return it->second;
  }
  V& At(const K& key) {
    auto it = Find(key);
    if (it == m_Entries.end()) throw std::out_of_range("OrderedMap: missing key");
    return it->second;
  }
  // The value or a fallback, without inserting.
  V Get(const K& key, V fallback = V{}) const {
    auto it = Find(key);
    return it == m_Entries.end() ? fallback : it->second;
  }
  const K& FirstKey() const { return m_Entries.front().first; }
  std::vector<K> Keys() const {
    std::vector<K> k;
    for (auto& e : m_Entries) k.push_back(e.first);
    return k;
  }

  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  const_iterator Find(const K& key) const {
    return std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.first == key; });
  }
  iterator Find(const K& key) {
    return std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.first == key; });
  }
  std::vector<Entry> m_Entries;
};

}  // namespace tw
