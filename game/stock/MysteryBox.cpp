/*
 * Spawns the gift boxes in Start, using the product and count that Configure read before, and
 * relies on a flag in the save so that later loads skip it.
 */
#include "game/stock/MysteryBox.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "game/core/SaveManager.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"

namespace tillwick {

void MysteryBox::Configure(tw::FieldReader& f) {
  f.Read("m_Product", m_Product);
  f.Read("m_Count", m_Count);
}

void MysteryBox::Start() {
  SaveManager* save = SaveManager::Instance();
  if (!save || save->Progression.MysteryBox) return;
  save->Progression.MysteryBox = true;
  BoxGenerator* generator = BoxGenerator::Instance();
  if (!generator) {
    tw::Log::Error("There is no box generator to make the gift boxes");
    return;
  }
  const ProductSO* product = PriceManager::FindProduct(m_Product);
  tw::Transform& t = GetTransform();
  // Box i stands i units above this object: three boxes lie at heights 0, 1 and 2. A count of 0
  // makes none.
  for (int i = 0; i < m_Count; ++i) {
    Box* box = generator->SpawnBox(product, t.Position() + tw::Vec3{0, float(i), 0}, t.Rotation(), &t);
    // The first failed spawn ends the stack; boxes already made stay.
    if (!box) return;
    box->Setup(m_Product, true);
  }
}

}  // namespace tillwick
