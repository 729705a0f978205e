#pragma once

#include <filesystem>

namespace pt {
class StagePopup;
class StudioScreen;
}  // namespace pt

namespace pt::fuzz {

// The studio as the game runs it, made once for the whole run: the game's services over the
// packaged data folder and a per-user folder of its own (with a fixed clock and seed), the
// studio screen in a scene tree stepped by hand, and its stage popup started.
class StudioWorld {
public:
    // The world, made on first use; null when there is no data folder.
    static StudioWorld* get();

    virtual StudioScreen& screen() = 0;
    virtual StagePopup& stage() = 0;
    virtual const std::filesystem::path& user() const = 0;
    // Runs frames of 1/60 s.
    virtual void step(int frames = 1) = 0;
    // Empties the stage and what the screen remembers of earlier visits, as a visit starts.
    virtual void clear() = 0;

protected:
    virtual ~StudioWorld() = default;
};

// For targets over the studio: it starts (its first start writes every slot file) before the
// fuzzer's clock runs.
#define PT_FUZZ_STUDIO_STARTS_FIRST                      \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        ::pt::fuzz::StudioWorld::get();                  \
        return 0;                                        \
    }

}  // namespace pt::fuzz
