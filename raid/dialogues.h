// The raid's dialogue boxes: `dialogues` on raid maps and in the raid tutorials, kept or removed by the
// chosen difficulty, opened by the hero's walk into its trigger or by itself 1 s after the start. Both raid
// boxes (this one and the captain's `dialoguesDeath`) take the raid controller's sound, click, texts and hero.
#pragma once

#include <string>

#include "core/DialogueBox.h"

class RaidDialogue : public DialogueBox {
public:
    std::string condition;  // "d1", "d2", "tutorial" or "compa"

protected:
    // "d1" or "d2" on a map whose difficulty step and chosen difficulty are both 1, or both 2.
    bool onDifficulty() const;
    bool soundOn() const override;
    void clickSound() override;
    void lookUp(const std::string& key) override;
    const zd::Transform* hero() const override;
};

class dialogues : public RaidDialogue {
public:
    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;
};
