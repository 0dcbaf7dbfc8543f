/*
 * Ties component names used in content files to C++ types, and gives nearly all of them a reader
 * that copies authored fields into a new component. A reader receives the component and a
 * FieldReader, and the type of the member passed to Read decides how the value is read. Layer
 * masks, UI layouts, the hologram material and the fields common to both placing modes go through
 * helper functions instead. The key strings repeat the member names by hand, so the two must be
 * kept in step.
 */
#include "game/player/PlayerRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/setup/UILayout.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/BoxPlacingMode.h"
#include "game/player/CameraSettings.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FurnitureBoxPlacingMode.h"
#include "game/player/HighlightManager.h"
#include "game/player/Highlightable.h"
#include "game/player/HoldingInteractionIndicator.h"
#include "game/player/InputActions.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/JoystickArrowController.h"
#include "game/player/JoystickImageFader.h"
#include "game/player/PlayerAimCanvas.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFields.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/Throwable.h"
#include "game/player/TrashBin.h"
#include "game/player/WarningScreen.h"
#include "game/player/WarningSystem.h"

namespace tillwick {

using tw::ComponentRegistry;
using tw::FieldReader;

// Content can name these components only once this has run. The readers capture nothing and write
// only to the component they are handed, so one registration serves any number of instances.
void RegisterPlayerComponents() {
  ComponentRegistry::Register<InputActions>("InputActions", [](InputActions& c, FieldReader& f) {
    f.Read("AnalogMovement", c.AnalogMovement);
    f.Read("PadLookSpeed", c.PadLookSpeed);
    f.Read("PadPitchFactor", c.PadPitchFactor);
    f.Read("PadDeadZone", c.PadDeadZone);
    f.Read("PadWalkDeadZone", c.PadWalkDeadZone);
    f.Read("PadCurve", c.PadCurve);
    f.Read("PadAnalogMovement", c.PadAnalogMovement);
  });
  ComponentRegistry::Register<FirstPersonController>("FirstPersonController", [](FirstPersonController& c, FieldReader& f) {
    f.Read("MoveSpeed", c.MoveSpeed);
    f.Read("SprintSpeed", c.SprintSpeed);
    f.Read("RotationSpeed", c.RotationSpeed);
    f.Read("SpeedChangeRate", c.SpeedChangeRate);
    f.Read("JumpHeight", c.JumpHeight);
    // Keys follow the members' exact spelling, m_ prefix included where there is one. Renaming a
    // member leaves content working as long as the string stays; changing the string cuts off the
    // content that uses it.
    f.Read("m_Gravity", c.m_Gravity);
    f.Read("m_FreeGravity", c.m_FreeGravity);
    f.Read("JumpTimeout", c.JumpTimeout);
    f.Read("FallTimeout", c.FallTimeout);
    f.Read("GroundedOffset", c.GroundedOffset);
    f.Read("GroundedRadius", c.GroundedRadius);
    // Layer masks are read by ReadLayerMask rather than f.Read, here and for the interaction and
    // placing masks below. A new mask field should take the same route.
    ReadLayerMask(f, "GroundLayers", c.GroundLayers);
    f.Read("CameraTarget", c.CameraTarget);
    f.Read("TopClamp", c.TopClamp);
    f.Read("BottomClamp", c.BottomClamp);
    f.Read("UICanvasGroup", c.UICanvasGroup);
  });
  ComponentRegistry::Register<PlayerController>("PlayerController", [](PlayerController& c, FieldReader& f) {
    f.Read("m_PlayerResetTransform", c.m_PlayerResetTransform);
  });
  ComponentRegistry::Register<CameraSettings>("CameraSettings", [](CameraSettings& c, FieldReader& f) {
    f.ReadComponent("m_Camera", c.m_Camera);
  });
  ComponentRegistry::Register<PlayerHUD>("PlayerHUD", [](PlayerHUD& c, FieldReader& f) {
    tw::ReadLayoutField(f, "m_Layout", c.m_Layout, true);  // built at wake-up; checked now
    f.Read("m_SortOrder", c.m_SortOrder);
    f.Read("m_TouchControls", c.m_TouchControls);
  });
  ComponentRegistry::Register<PlayerAimCanvas>("PlayerAimCanvas", [](PlayerAimCanvas& c, FieldReader& f) {
    f.Read("m_AimIndicator", c.m_AimIndicator);
  });
  ComponentRegistry::Register<JoystickArrowController>("JoystickArrowController",
                                                       [](JoystickArrowController& c, FieldReader& f) {
                                                         f.Read("m_Arrow", c.m_Arrow);
                                                         f.Read("RotationSpeed", c.RotationSpeed);
                                                       });
  ComponentRegistry::Register<JoystickImageFader>("JoystickImageFader", [](JoystickImageFader& c, FieldReader& f) {
    f.Read("m_Top", c.m_Top);
    f.Read("m_Bottom", c.m_Bottom);
    f.Read("m_Left", c.m_Left);
    f.Read("m_Right", c.m_Right);
    f.Read("fadeSpeed", c.fadeSpeed);
    f.Read("sensitivity", c.sensitivity);
  });
  ComponentRegistry::Register<PlayerInteraction>("PlayerInteraction", [](PlayerInteraction& c, FieldReader& f) {
    ReadLayerMask(f, "m_InteractableLayer", c.m_InteractableLayer);
    f.Read("m_InteractionDistance", c.m_InteractionDistance);
    f.Read("m_HoldingInteractionTime", c.m_HoldingInteractionTime);
    f.Read("m_MaxHoldingTimeForInstantInteraction", c.m_MaxHoldingTimeForInstantInteraction);
    f.ReadComponent("m_MainCamera", c.m_MainCamera);
    f.Read("Threshold", c.Threshold);
    f.Read("m_RotateRepeatInterval", c.m_RotateRepeatInterval);
  });
  ComponentRegistry::Register<InteractionHintsManager>("InteractionHintsManager",
                                                       [](InteractionHintsManager& c, FieldReader& f) {
                                                         f.Read("m_HintWindow", c.m_HintWindow);
                                                         tw::ReadLayoutField(f, "m_HintTemplate", c.m_HintTemplate);
                                                         f.Read("m_EntrySpacing", c.m_EntrySpacing);
                                                       });
  ComponentRegistry::Register<HighlightManager>("HighlightManager", [](HighlightManager& c, FieldReader& f) {
    f.Read("m_OutlineColor", c.m_OutlineColor);
  });
  ComponentRegistry::Register<Highlightable>("Highlightable", [](Highlightable& c, FieldReader& f) {
    // Content lists objects, but the component keeps renderers, so the list lands in a local
    // vector first and is expanded below.
    std::vector<tw::GameObject*> objects;
    f.Read("RenderersToHighlight", objects);
    // An object with two ShapeRenderers adds two entries and one without any adds none. Entries
    // are appended to what the vector already holds, and the loop dereferences every object, so it
    // relies on none being null.
    for (tw::GameObject* o : objects)
      for (tw::ShapeRenderer* r : o->GetComponents<tw::ShapeRenderer>()) c.RenderersToHighlight.push_back(r);
  });
  ComponentRegistry::Register<HoldingInteractionIndicator>(
      "HoldingInteractionIndicator", [](HoldingInteractionIndicator& c, FieldReader& f) {
        f.Read("m_Indicator", c.m_Indicator);
        f.Read("m_MinHoldingPercentageToShowIndicator", c.m_MinHoldingPercentageToShowIndicator);
      });
  ComponentRegistry::Register<WarningSystem>("WarningSystem", [](WarningSystem& c, FieldReader& f) {
    // Panels and the warning text are stored as canvas paths and looked up when needed, not held
    // as pointers. When a path finds nothing the notice simply does not open, though its time
    // stamp and counter still move on.
    f.Read("m_InteractionWarningPanel", c.m_InteractionWarningPanel);
    f.Read("m_InteractionWarningText", c.m_InteractionWarningText);
    f.Read("m_CheckoutWarningPanel", c.m_CheckoutWarningPanel);
    f.Read("m_NoProfitWarningPanel", c.m_NoProfitWarningPanel);
    // At the defaults this 1.5 s gap equals the interaction panel's 1.5 s lifetime. Raising the
    // lifetime alone lets a new warning open while the last one is still up.
    f.Read("m_MinTimeBetweenInteractionWarnings", c.m_MinTimeBetweenInteractionWarnings);
    // Used for the no-profit notice as well, which has no interval of its own.
    f.Read("m_MinTimeBetweenCheckoutWarnings", c.m_MinTimeBetweenCheckoutWarnings);
    // The gap between a checkout and a no-profit notice, whichever came first; interaction
    // warnings ignore it.
    f.Read("m_MinTimeBetweenWarnings", c.m_MinTimeBetweenWarnings);
    f.Read("m_InteractionWarningFadeIn", c.m_InteractionWarningFadeIn);
    f.Read("m_InteractionWarningFadeOut", c.m_InteractionWarningFadeOut);
    f.Read("m_InteractionWarningLifetime", c.m_InteractionWarningLifetime);
    // The checkout fades also serve the no-profit notice; only the lifetimes of the two are
    // authored apart.
    f.Read("m_CheckoutWarningFadeIn", c.m_CheckoutWarningFadeIn);
    f.Read("m_CheckoutWarningFadeOut", c.m_CheckoutWarningFadeOut);
    f.Read("m_CheckoutWarningLifetime", c.m_CheckoutWarningLifetime);
    f.Read("m_NoProfitWarningLifetime", c.m_NoProfitWarningLifetime);
    // Doubles as the key the object pool is asked for, so it must name a prefab the pool can make.
    f.Read("m_CustomerSpeechPrefab", c.m_CustomerSpeechPrefab);
    f.Read("m_CustomerSpeechLifetime", c.m_CustomerSpeechLifetime);
    // Applies only to bubbles without a CustomerSpeech component, whose plain WorldText is filled
    // in directly.
    f.Read("CustomerSpeechFontSize", c.CustomerSpeechFontSize);
  });
  ComponentRegistry::Register<WarningScreen>("WarningScreen", [](WarningScreen& c, FieldReader& f) {
    f.Read("m_Screen", c.m_Screen);
  });
  ComponentRegistry::Register<PlayerObjectHolder>("PlayerObjectHolder", [](PlayerObjectHolder& c, FieldReader& f) {
    // A Transform pointer goes through Read, while component pointers such as Throwable's
    // m_Rigidbody go through ReadComponent.
    f.Read("m_ObjectHolder", c.m_ObjectHolder);
    f.Read("m_MaxDistance", c.m_MaxDistance);
    // The odd spelling is part of the content key, so correcting it here means correcting the
    // content too.
    f.Read("m_MaxVerticleAngleAllowed", c.m_MaxVerticleAngleAllowed);
    // Headings are divided by this step, so it must not be zero. With 90, a heading of 130 gives
    // 1.44, rounds to 1 and snaps to 90; 45 is a half and goes to the even 0, while 135 goes to
    // 180.
    f.Read("m_AngleSnapValue", c.m_AngleSnapValue);
    f.Read("m_MovingObjectSmoothness", c.m_MovingObjectSmoothness);
    ReadHologramMaterial(f, "m_HologramMaterial", c.m_HologramMaterial);
    // An authored mask replaces the default whole, so it has to leave out "Ignore Raycast" itself.
    // The carried object sits on that layer, and a mask including it would let the placing ray hit
    // the hologram.
    ReadLayerMask(f, "m_PlacingLayer", c.m_PlacingLayer);
  });
  ComponentRegistry::Register<Throwable>("Throwable", [](Throwable& c, FieldReader& f) {
    f.Read("m_ForceForwards", c.m_ForceForwards);
    f.Read("m_ForceUpwards", c.m_ForceUpwards);
    // Optional: when content leaves it unset, Throwable looks for a body on its own object.
    f.ReadComponent("m_Rigidbody", c.m_Rigidbody);
  });
  // Registered without a reader because the type has no fields; its presence on an object is all
  // that matters.
  ComponentRegistry::Register<TrashBin>("TrashBin");
  ComponentRegistry::Register<BoxPlacingMode>("BoxPlacingMode", [](BoxPlacingMode& c, FieldReader& f) {
    // Reads the fields both placing modes share. A field added to that helper reaches the
    // furniture box too, while those read below belong to this mode alone.
    ReadPlacingModeFields(c, f);
    f.Read("m_ProductsParent", c.m_ProductsParent);
    f.Read("m_IconCanvas", c.m_IconCanvas);
  });
  ComponentRegistry::Register<FurnitureBoxPlacingMode>("FurnitureBoxPlacingMode",
                                                       [](FurnitureBoxPlacingMode& c, FieldReader& f) {
                                                         ReadPlacingModeFields(c, f);
                                                         f.Read("m_IconCanvas", c.m_IconCanvas);
                                                       });
}

}  // namespace tillwick
