#pragma once
// Which sides of a character touched something during its last move.
namespace tw {

enum class CollisionFlags : unsigned { NONE = 0, SIDES = 1, ABOVE = 2, BELOW = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(unsigned(a) | unsigned(b)); }
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) { return CollisionFlags(unsigned(a) & unsigned(b)); }
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (unsigned(flags) & unsigned(f)) != 0; }

}  // namespace tw
