/*
 * Connects the store's displays and storage racks to the console: two commands that stock a slot
 * and two report members that describe what stands in the store. Both commands take the same path:
 * fetch the managers, bounds-check the indices, look up the product, compare it with what the slot
 * holds, check the count against the room, then place the items one at a time through the slot's
 * own add method. These checks come before the first item is made, so a refused request leaves the
 * slot as it was. The reports only read, and list displays, racks and slots in the order the
 * commands index them.
 */
#include "game/stock/StockCommands.h"

#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/core/ProductSO.h"
#include "game/pricing/PriceManager.h"
#include "game/core/BoxSO.h"
#include "game/core/IDManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxCommands.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Product.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/ProductPool.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// Widens to double for the rounding and narrows the result back. The reports keep 3 digits of a
// position (1.23456 becomes 1.235) and 1 digit of a heading.
float Round(float v, int digits) { return float(tw::RoundHalfEven(double(v), digits)); }

// Puts units on a slot the way a box does: one by one through the slot, with the same checks the
// player's box work makes (the display's type, one product per slot, the slot's capacity).
CommandResult Fill(const CommandArgs& args) {
  DisplayManager* manager = DisplayManager::Instance();
  if (!manager) return CommandResult::Fail("there are no displays in this scene");
  const auto& displays = manager->Displays();
  long long d = args.Integer(0), s = args.Integer(1), id = args.Integer(2), count = args.Integer(3);
  // The size is cast to signed so that a negative index compares as negative and is refused here;
  // cast to size_t below, -1 would become a huge index. With 3 displays, 0 to 2 pass.
  if (d < 0 || d >= (long long)displays.size())
    return CommandResult::Fail("there is no display " + args.Text(0) + " (the store has " +
                               std::to_string(displays.size()) + ")");
  Display* display = displays[size_t(d)];
  const auto& slots = display->Slots();
  if (s < 0 || s >= (long long)slots.size())
    return CommandResult::Fail("display " + args.Text(0) + " has no slot " + args.Text(1) + " (it has " +
                               std::to_string(slots.size()) + ")");
  DisplaySlot* slot = slots[size_t(s)];
  const ProductSO* product = PriceManager::FindProduct(int(id));
  if (!product) return CommandResult::Fail("there is no product " + args.Text(2));
  if (product->ProductDisplayType != display->DisplayType())
    return CommandResult::Fail(product->ProductName + " goes on a " +
                               std::string(DisplayTypeName(product->ProductDisplayType)) + " display, not a " +
                               DisplayTypeName(display->DisplayType()));
  // Only a slot with units on it is tied to its product; an empty one takes any product that suits
  // the display, whatever ID it still reports.
  if (slot->HasProduct() && slot->ProductID() != product->ID)
    return CommandResult::Fail("the slot holds another product (" + std::to_string(slot->ProductID()) + ")");
  // Without this a negative count would pass the room check, skip the loop and be reported as
  // done.
  if (count < 1) return CommandResult::Fail("the count must be at least 1");
  // With a layout of 12 and 5 units on the slot the room is 7, so a count of 8 is refused whole
  // rather than cut down to 7.
  int room = product->GridLayoutInStorage.productCount - (slot->HasProduct() ? slot->ProductCount() : 0);
  if (count > room)
    return CommandResult::Fail("the slot has room for " + std::to_string(room) + " more " + product->ProductName);
  for (long long i = 0; i < count; ++i) {
    Product* unit = ProductPool::Get(*product, &slot->GetTransform());
    // A failure here ends the command part way: the units added in earlier passes stay on the
    // slot.
    if (!unit) return CommandResult::Fail("no unit of " + product->ProductName + " could be made");
    slot->AddProduct(product->ID, unit);
    // The inventory is optional: in a scene without one the units still go on the slot.
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddProductToDisplay(ItemQuantity(product->ID, 0));
  }
  // The count is read back from the slot, so it includes units that were there before the command.
  return CommandResult::Done({"display " + args.Text(0) + " slot " + args.Text(1) + " holds " +
                              std::to_string(slot->ProductCount()) + " " + product->ProductName});
}

Json Displays() {
  DisplayManager* manager = DisplayManager::Instance();
  // The member is null without a manager, which tells such a scene from a store with no displays,
  // where it is an empty array.
  if (!manager) return nullptr;
  Json out = Json::array();
  for (Display* display : manager->Displays()) {
    tw::Vec3 p = display->GetTransform().Position();
    tw::Vec3 e = display->GetTransform().EulerAngles();
    Json slots = Json::array();
    for (DisplaySlot* slot : display->Slots()) {
      Json entry = {{"product", slot->ProductID()}, {"count", slot->ProductCount()}};
      PriceTag* tag = slot->m_PriceTag;
      // Null stands both for a slot without a tag and for a tag that is hidden. Both arms are
      // wrapped in Json because the conditional needs one common type.
      entry["price_tag"] = tag && tag->IsShown() ? Json(tag->Text()) : Json(nullptr);
      slots.push_back(entry);
    }
    out.push_back({{"furniture_id", display->ID()},
                   {"position", {Round(p.x, 3), Round(p.y, 3), Round(p.z, 3)}},
                   {"heading", Round(e.y, 1)},
                   {"slots", slots}});
  }
  return out;
}

// Puts new, full boxes of a product on a rack slot the way the player racks a box, with the same
// checks (one product and one box model per slot, the model's boxes per slot).
CommandResult FillRack(const CommandArgs& args) {
  RackManager* manager = RackManager::Instance();
  BoxGenerator* generator = BoxGenerator::Instance();
  IDManager* ids = IDManager::Instance();
  if (!manager || !generator || !ids) return CommandResult::Fail("there are no racks in this scene");
  const auto& racks = manager->Racks();
  long long r = args.Integer(0), s = args.Integer(1), id = args.Integer(2), count = args.Integer(3);
  if (r < 0 || r >= (long long)racks.size())
    return CommandResult::Fail("there is no rack " + args.Text(0) + " (the store has " + std::to_string(racks.size()) + ")");
  const auto& slots = racks[size_t(r)]->Slots();
  if (s < 0 || s >= (long long)slots.size())
    return CommandResult::Fail("rack " + args.Text(0) + " has no slot " + args.Text(1) + " (it has " +
                               std::to_string(slots.size()) + ")");
  RackSlot* slot = slots[size_t(s)];
  const ProductSO* product = PriceManager::FindProduct(int(id));
  if (!product) return CommandResult::Fail("there is no product " + args.Text(2));
  // The model follows from the box size in the product's layout, and its ID is what the slot keeps
  // as its box ID.
  const BoxSO* model = ids->BoxSOBySize(product->GridLayoutInBox.boxSize);
  if (!model) return CommandResult::Fail(product->ProductName + " has no box model");
  // A slot without boxes passes even when its label names another product, since the first box
  // added decides the slot's product and model.
  if (slot->HasBox() && (slot->ProductID() != product->ID || slot->CurrentBoxID() != model->ID))
    return CommandResult::Fail("the slot holds other boxes (product " + std::to_string(slot->ProductID()) + ")");
  if (count < 1) return CommandResult::Fail("the count must be at least 1");
  // A model with 6 boxes per slot and 4 already there leaves room for 2.
  int room = model->GridLayout.boxCount - slot->BoxCount();
  if (count > room) return CommandResult::Fail("the slot has room for " + std::to_string(room) + " more boxes");
  for (long long i = 0; i < count; ++i) {
    Box* box = generator->SpawnBox(product, slot->GetTransform().Position(), slot->GetTransform().Rotation());
    if (!box) return CommandResult::Fail("no box of " + product->ProductName + " could be made");
    // The order matters: AddBox receives only the model's ID and the box, so the box must already
    // have its product, and it expects a box that is already racked.
    box->Setup(product->ID, true);
    box->SetRacked(true);
    slot->AddBox(model->ID, box);
  }
  return CommandResult::Done({"rack " + args.Text(0) + " slot " + args.Text(1) + " holds " +
                              std::to_string(slot->BoxCount()) + " boxes of " + product->ProductName});
}

Json Racks() {
  RackManager* manager = RackManager::Instance();
  if (!manager) return nullptr;
  Json out = Json::array();
  for (Rack* rack : manager->Racks()) {
    tw::Vec3 p = rack->GetTransform().Position();
    tw::Vec3 e = rack->GetTransform().EulerAngles();
    Json slots = Json::array();
    // A labelled slot can be empty, so product may be above 0 while boxes and units are 0.
    for (RackSlot* slot : rack->Slots())
      slots.push_back({{"product", slot->ProductID()},
                       {"box_model", slot->CurrentBoxID()},
                       {"boxes", slot->BoxCount()},
                       {"units", slot->TotalProductCount()}});
    // The furniture ID comes from the rack's catalogue entry, so racks of one model share it; the
    // index racks.fill takes is the place in this array.
    out.push_back({{"furniture_id", rack->ID()},
                   {"position", {Round(p.x, 3), Round(p.y, 3), Round(p.z, 3)}},
                   {"heading", Round(e.y, 1)},
                   {"slots", slots}});
  }
  return out;
}

}  // namespace

// The handlers read their arguments by position, so the order declared here must match the
// args.Integer(0) to args.Integer(3) they use. The state members are passed as functions, not as
// finished values.
void RegisterStockCommands(tw::CommandRegistry& registry) {
  registry.Register("displays.fill", "puts units of a product on a display slot, as a box would (display and slot count from 0)",
                    {CommandArg::Integer("DISPLAY"), CommandArg::Integer("SLOT"), CommandArg::Integer("PRODUCT"),
                     CommandArg::Integer("COUNT")},
                    Fill);
  registry.AddStateMember("displays", Displays);
  registry.Register("racks.fill", "puts new full boxes of a product on a rack slot, as the player racks them (rack and slot count from 0)",
                    {CommandArg::Integer("RACK"), CommandArg::Integer("SLOT"), CommandArg::Integer("PRODUCT"),
                     CommandArg::Integer("BOXES")},
                    FillRack);
  registry.AddStateMember("racks", Racks);
  RegisterBoxCommands(registry);
}

}  // namespace tillwick
