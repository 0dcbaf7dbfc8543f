/*
 * Ties the furniture component types to the names content files use for them, each with a function
 * that reads its fields where it has some. The strings are the link to the content, so changing
 * one without the content breaks the lookup.
 */
#include "game/furniture/FurnitureRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureBox.h"
#include "game/furniture/FurnitureBoxInteraction.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/furniture/FurnitureInteraction.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/furniture/PlacementObstacle.h"

namespace tillwick {

void RegisterFurnitureComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // Configure is a member function, so a small lambda adapts it to the component-and-reader form;
  // FurniturePlacingMode already has a free function of that form and is passed directly.
  ComponentRegistry::Register<FurniturePlacer>("FurniturePlacer", [](FurniturePlacer& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<FurniturePlacingMode>("FurniturePlacingMode", ReadFurniturePlacingModeFields);
  ComponentRegistry::Register<PlacementObstacle>("PlacementObstacle",
                                                 [](PlacementObstacle& c, FieldReader& f) { c.Configure(f); });
  // Furniture has just two fields and reads them here; m_PlacingMode refers to another component,
  // hence ReadComponent.
  ComponentRegistry::Register<Furniture>("Furniture", [](Furniture& c, FieldReader& f) {
    f.Read("ID", c.ID);
    f.ReadComponent("m_PlacingMode", c.m_PlacingMode);
  });
  // Registered without a reader, so no fields are read for it here.
  ComponentRegistry::Register<FurnitureInteraction>("FurnitureInteraction");
  ComponentRegistry::Register<FurnitureBox>("FurnitureBox", [](FurnitureBox& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<FurnitureBoxInteraction>("FurnitureBoxInteraction",
                                                       [](FurnitureBoxInteraction& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<FurnitureManager>("FurnitureManager");
  ComponentRegistry::Register<FurnitureGenerator>("FurnitureGenerator");
}

}  // namespace tillwick
