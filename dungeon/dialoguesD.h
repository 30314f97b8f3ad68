// The dungeon's dialogue box: opened by the dungeon hero's walk into its trigger or by itself 1 s after the
// start; no keep rule.
#pragma once

#include <string>

#include "core/DialogueBox.h"

class dialoguesD : public DialogueBox {
public:
    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;

protected:
    bool soundOn() const override;
    void clickSound() override;
    void lookUp(const std::string& key) override;
    const zd::Transform* hero() const override;
};
