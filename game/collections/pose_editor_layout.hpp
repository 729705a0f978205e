#pragma once

namespace pt {

class PoseEditor;

// Every control the pose editors look up, laid out in the editor's rectangle (880 x 820).
// The studio's editor names its reset button "Middle" and adds "Back".
struct PoseEditorLayout {
    static constexpr float WIDTH = 880;
    static constexpr float HEIGHT = 820;
    static void build(PoseEditor& editor, bool studio);
};

}  // namespace pt
