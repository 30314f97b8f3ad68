// A language button hands its index to the menu's controller.
#include "core/ButtonLanguage.h"

#include "core/MenuAdmin.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonLanguage) {
    ZD_FIELD(n);
    ZD_METHOD(setLanguage);
}

void ButtonLanguage::setLanguage() { MenuAdmin::admin->saveLanguage(n); }
