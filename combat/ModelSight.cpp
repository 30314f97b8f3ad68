// The hero model's view notices, handed to the hero's AI.
#include "combat/ModelSight.h"

#include "combat/MainAI.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(ModelSight) {}

void ModelSight::OnBecameVisible() {
    if (MainAI* ai = gameObject()->GetComponentInParent<MainAI>()) ai->OnBecameVisible();
}

void ModelSight::OnBecameInvisible() {
    if (MainAI* ai = gameObject()->GetComponentInParent<MainAI>()) ai->OnBecameInvisible();
}
