/*
 * Colours a car's shapes for its paint and brake lights, and clears its driving state when
 * disabled. The lane moves the car and reports braking through SetBraking.
 */
#include "game/street/Car.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"

namespace tillwick {

void Car::Configure(tw::FieldReader& f) {
  f.Read("m_Length", m_Length);
  f.Read("m_Width", m_Width);
  f.Read("m_Body", m_Body);
  f.Read("m_BrakeLights", m_BrakeLights);
  f.Read("m_BrakeGlow", m_BrakeGlow);
  f.Read("m_TailGlow", m_TailGlow);
  // Written as a negated test so that NaN fails too.
  if (!(m_Length > 0)) f.Fail("m_Length", "must be above 0");
  if (!(m_Width > 0)) f.Fail("m_Width", "must be above 0");
}

void Car::Paint(tw::Color color) {
  m_Paint = color;
  if (!m_Body) return;
  for (tw::ShapeRenderer* s : m_Body->GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true)) s->BaseColor = color;
}

void Car::SetBraking(bool braking) {
  // The lane calls this every frame; only a change is worth walking the child shapes.
  if (braking == m_Braking) return;
  m_Braking = braking;
  if (!m_BrakeLights) return;
  for (tw::ShapeRenderer* s : m_BrakeLights->GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true))
    s->EmissiveColor = braking ? m_BrakeGlow : m_TailGlow;
}

// Back in the pool: the next driver starts fresh.
void Car::OnDisable() {
  Lane = nullptr;
  Distance = Speed = 0;
  SetBraking(false);
}

}  // namespace tillwick
