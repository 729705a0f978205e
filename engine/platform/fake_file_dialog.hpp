#pragma once

#include <utility>

#include "engine/platform/file_dialog.hpp"

namespace pt {

// Dialogs for tests: `open_offered` / `save_offered` say what exists; requests wait in
// `pending` until the test answers them.
class FakeFileDialog : public FileDialog {
public:
    struct Request {
        FileDialogOptions options;
        Callback on_answer;
    };

    bool offers(FileDialogMode mode) const override {
        return mode == FileDialogMode::open_file ? open_offered : save_offered;
    }
    bool show(const FileDialogOptions& options, Callback on_answer) override {
        if (!offers(options.mode)) return false;
        pending.push_back({options, std::move(on_answer)});
        shown.push_back(options);
        return true;
    }
    // Answers the oldest waiting request with the given paths (none: cancelled).
    bool answer(std::vector<std::string> paths) {
        if (pending.empty()) return false;
        Request request = std::move(pending.front());
        pending.erase(pending.begin());
        FileDialogAnswer result{!paths.empty(), std::move(paths)};
        if (request.on_answer) request.on_answer(result);
        return true;
    }
    bool cancel() { return answer({}); }

    bool open_offered = false;
    bool save_offered = false;
    std::vector<Request> pending;
    std::vector<FileDialogOptions> shown;  // every dialog ever shown, in order
};

}  // namespace pt
