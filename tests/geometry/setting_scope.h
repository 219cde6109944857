// Gives one program setting a value for the lifetime of a test; the setting
// is made when missing, and its earlier text comes back afterwards.
#pragma once

#include <string>

#include "app/params/param.h"
#include "app/settings/settings.h"

class SettingScope {
public:
    SettingScope(const char* key, const char* value)
    {
        Param* p = settings.get(key);
        if (!p) {
            p = new Param(key, -1, "", PV_TEXT, CK_NONE, 0);
            settings.add(p);
        }
        previous = p->value;
        param = p;
        param->set(value, 0);
    }
    ~SettingScope() { param->set(previous.c_str(), 0); }
    SettingScope(const SettingScope&) = delete;
    SettingScope& operator=(const SettingScope&) = delete;

private:
    Param* param;
    std::string previous;
};
