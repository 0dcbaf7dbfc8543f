#pragma once
namespace tw {
// Registers Animator, HumanoidRig, HumanoidPoser and SplinePath for content files. An
// Animator's "Controller" is a table path under the content root
// ("characters/customer_animator.json").
void RegisterAnimationComponents();
}  // namespace tw
