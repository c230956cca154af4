#include "state/SaveFile.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::FileUtils;
using engine::Value;

namespace {

std::optional<Value> parse(const std::string& path, Value::Type rootType, std::string& error) {
    auto value = engine::Plist::readFile(path, &error);
    if (value && value->getType() != rootType) {
        error = path + ": unexpected root element";
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string SaveFile::pathOf(const std::string& name) {
    return FileUtils::getInstance().getWritablePath() + name;
}
std::string SaveFile::backupPathOf(const std::string& name) {
    return pathOf(name) + ".bak";
}
std::string SaveFile::corruptPathOf(const std::string& name) {
    return pathOf(name) + ".corrupt";
}

std::optional<Value> SaveFile::read(const std::string& name, Value::Type rootType) {
    auto& files = FileUtils::getInstance();
    const std::string path = pathOf(name);
    std::string error;
    if (files.isFileExist(path)) {
        if (auto value = parse(path, rootType, error)) return value;
        const std::string fate = files.renameFile(path, corruptPathOf(name))
                                     ? "kept as " + name + ".corrupt"
                                     : std::string("could not move it aside");
        engine::logf("%s unreadable (%s); %s", name.c_str(), error.c_str(), fate.c_str());
    }
    const std::string backup = backupPathOf(name);
    if (!files.isFileExist(backup)) return std::nullopt;
    if (auto value = parse(backup, rootType, error)) {
        engine::logf("%s read from its backup", name.c_str());
        return value;
    }
    engine::logf("%s backup unreadable too (%s)", name.c_str(), error.c_str());
    return std::nullopt;
}

bool SaveFile::write(const Value& root, const std::string& name) {
    return engine::Plist::writeFile(root, pathOf(name), backupPathOf(name));
}
