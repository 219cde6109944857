// Tests: where the registry store lives, and what it holds.
#pragma once

#include "platform/win_registry.h"

#include <optional>
#include <string>

namespace tubrix_test {

// An empty store that no file backs; every test that touches the registry
// should start with this (or with useRegistryFile).
void useMemoryRegistry();
// The store read from `path` (empty if missing); every change rewrites it.
void useRegistryFile(const std::string& path);

// What the store will tell (or told) the user about its file; empty when the
// file was read whole.
std::string registryNotice();

// The bytes of a value as stored (a REG_SZ keeps its NUL), or nothing when
// the key or the value is missing. An empty name is the default value.
std::optional<std::string> registryValue(HKEY root, const std::string& keyPath, const std::string& name);
bool registryKeyExists(HKEY root, const std::string& keyPath);

}  // namespace tubrix_test
