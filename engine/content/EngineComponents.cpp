/*
 * Binds the field names used in content files to the members of lights, interior volumes, cameras
 * and world texts. Each lambda gets a component and the reader over its JSON entry, and a key the
 * entry leaves out keeps the value the code gave the member. The quoted names are the content
 * format itself: renaming one breaks the files that use it, while the member behind it can be
 * renamed freely.
 */
#include "engine/content/EngineComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/graphics/Renderables.h"

namespace tw {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Light>("Light", [](Light& l, FieldReader& f) {
    f.ReadEnum("Type", l.Type, {{"DIRECTIONAL", LightType::DIRECTIONAL}, {"POINT", LightType::POINT}, {"SPOT", LightType::SPOT}});
    f.Read("Color", l.LightColor);
    f.Read("Intensity", l.Intensity);
    f.Read("Range", l.Range);
    f.Read("SpotAngle", l.SpotAngle);
    f.Read("ColorTemperature", l.ColorTemperature);
    f.Read("UseColorTemperature", l.UseColorTemperature);
    f.Read("Shadows", l.Shadows);
    f.Read("SoftShadows", l.SoftShadows);
    f.Read("IsSun", l.IsSun);
    // Goes through a local because the state is set by a method. It starts as true, so an entry
    // without the key switches the light on.
    bool enabled = true;
    f.Read("Enabled", enabled);
    l.SetEnabled(enabled);
  });
  ComponentRegistry::Register<InteriorVolume>("InteriorVolume", [](InteriorVolume& v, FieldReader& f) {
    f.Read("Center", v.Center);
    f.Read("Size", v.Size);
    f.Read("SkyAmbient", v.SkyAmbient);
  });
  ComponentRegistry::Register<Camera>("Camera", [](Camera& c, FieldReader& f) {
    f.Read("FieldOfView", c.FieldOfView);
    f.Read("NearClip", c.NearClip);
    f.Read("FarClip", c.FarClip);
    f.Read("ClearColor", c.ClearColor);
    f.Read("Priority", c.Priority);
  });
  ComponentRegistry::Register<WorldText>("WorldText", [](WorldText& t, FieldReader& f) {
    f.Read("Text", t.Text);
    f.Read("FontSize", t.FontSize);
    f.Read("Color", t.TextColor);
    f.Read("BackgroundColor", t.BackgroundColor);
    f.Read("Offset", t.Offset);
    f.Read("Rotation", t.Rotation);
    f.ReadEnum("Align", t.Align, {{"LEFT", TextAlign::LEFT}, {"CENTER", TextAlign::CENTER}, {"RIGHT", TextAlign::RIGHT}});
    f.Read("FaceCamera", t.FaceCamera);
    f.Read("Visible", t.Visible);
  });
}

}  // namespace tw
