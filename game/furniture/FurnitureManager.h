#pragma once
// The registry of plain furniture: the pieces standing in the store, parented under it, and their
// records, which are the save game's own FurnitureDatas list. A save with pieces brings them back
// where they were; a new game (or a save whose list is empty) keeps the scene's default pieces
// and records them.
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class Furniture;

class FurnitureManager : public tw::Singleton<FurnitureManager> {
 public:
  using Records = std::vector<std::shared_ptr<FurnitureData>>;

  void AddFurniture(const std::shared_ptr<FurnitureData>& data);
  // Removes it if present.
  void RemoveFurniture(const std::shared_ptr<FurnitureData>& data);
  // Parents a piece under the registry and shows its marking while anything moves.
  void Adopt(Furniture* furniture);

  const Records& FurnituresDatas() const { return *m_FurnituresDatas; }
  const std::vector<Furniture*>& DefaultFurnitures() const { return m_DefaultFurnitures; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  Records m_LocalDatas;  // without a save game
  Records* m_FurnituresDatas = &m_LocalDatas;
  std::vector<Furniture*> m_DefaultFurnitures;
};

}  // namespace tillwick
