#include "platform/window/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <fstream>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 18;
// Labels in the world are seen from near and far: they print with a large font, shrunk through
// the atlas's mipmaps, whose glyphs need room around them so that the smaller levels keep them
// apart.
constexpr float kWorldFontPixels = 64;
constexpr int kGlyphPadding = 8;

} // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, SDL_GLContext context, std::string& error) {
    IMGUI_CHECKVERSION();
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(ImGui::CreateContext()));
    ImGuiIO& io = ImGui::GetIO();
    // Window positions are the UI layer's to keep, not a file in the working folder.
    io.IniFilename = nullptr;
    // ImGui asserts on a font file it cannot read, so look first.
    if (std::ifstream(kFontPath, std::ios::binary).good()) {
        io.Fonts->TexGlyphPadding = kGlyphPadding;
        io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
        io.Fonts->AddFontFromFileTTF(kFontPath, kWorldFontPixels);
    } else {
        Debug::LogWarning(std::string("font ") + kFontPath + " is missing (package fonts-dejavu-core); using ImGui's own");
        io.Fonts->AddFontDefault();
    }
    layer->sdlReady_ = ImGui_ImplSDL2_InitForOpenGL(window, context);
    layer->openGlReady_ = layer->sdlReady_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->openGlReady_) {
        error = "cannot start ImGui on the window's OpenGL context";
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    if (openGlReady_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlReady_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::typing() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantTextInput;
}

void ImGuiLayer::BeginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace platform
