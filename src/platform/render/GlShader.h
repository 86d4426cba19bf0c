#pragma once
// One linked GL program. Made and destroyed while its context is current.
#include <cstdint>
#include <string>

namespace rt {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure says which stage failed and the driver's log in `why`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& why);
    uint32_t Program() const { return program_; }
    // Location of a uniform (-1 when the program has none of that name).
    int Uniform(const char* uniformName) const;
    void Use() const;

private:
    uint32_t program_ = 0;
};

}  // namespace rt
