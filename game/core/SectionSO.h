#pragma once
// Store floor extensions and storage room extensions, bought in list order.
#include <string>

namespace tillwick {

struct SectionFields {
  int ID = -1;
  std::string SectionName;
  float Cost = 0;
  int RequiredStoreLevel = 0;
  int RequiredSectionID = -1;  // sections of the same kind already bought; -1 or 0: none
  float DailyRentAddition = 0;
};

class SectionSO : public SectionFields {};
class StorageSO : public SectionFields {};

}  // namespace tillwick
