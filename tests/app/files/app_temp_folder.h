// A fresh folder under /tmp for one test, and an environment variable set for
// one scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class AppTempFolder {
public:
    AppTempFolder()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // literal.
        char pattern[] = "/tmp/tubrix-app-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~AppTempFolder()
    {
        std::error_code ignored;
        // An empty path means no folder was made. The error code overload reports a failed removal
        // without throwing from the destructor.
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    AppTempFolder(const AppTempFolder&) = delete;
    AppTempFolder& operator=(const AppTempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class AppScopedEnv {
public:
    AppScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~AppScopedEnv()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    AppScopedEnv(const AppScopedEnv&) = delete;
    AppScopedEnv& operator=(const AppScopedEnv&) = delete;

private:
    std::string name_;
    // Holds no value if the variable was unset, which differs from set but empty.
    std::optional<std::string> old_;
};
