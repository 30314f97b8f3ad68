// The city's dialogue box (the city and the second tutorial): opened by the hero's walk into its trigger or
// by the city's missions, never by itself at start.
#pragma once

#include <string>

#include "core/DialogueBox.h"

class dialoguesC : public DialogueBox {
public:
    std::string condition;  // not used in the city

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;

protected:
    bool soundOn() const override;
    void clickSound() override;
    void lookUp(const std::string& key) override;
    const zd::Transform* hero() const override;
};
