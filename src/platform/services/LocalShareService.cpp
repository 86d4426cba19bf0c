/*
 * Turns one share into files on disk, text on the clipboard and, for the two networks, a page in
 * the browser. Share runs the steps in that order: CanShare decides whether anything happens, Save
 * writes the text and then the picture, and WebShareUrl gives the address for OpenUrl. A failed
 * save does not stop the later steps; it only changes the result handed to the callback. The
 * object keeps the last number it used and the paths of the last saved files between shares.
 */
#include "platform/services/LocalShareService.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Settings.h"
#include "platform/render/PngFile.h"
#include "platform/services/OpenUrl.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr const char* AppFolderName = "road-trot";
constexpr const char* TwitterShareAddress = "https://twitter.com/intent/tweet";
constexpr const char* FacebookShareAddress = "https://www.facebook.com/sharer/sharer.php";
// Shares are numbered; past this many files the oldest number is reused rather than searching on.
constexpr int MaxShareFiles = 9999;

// Percent-encodes everything but the unreserved characters, so any text is one query value.
std::string Encode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: c >> 4 then lies in 0..15 and is a valid index into hex. A space
    // (0x20) becomes "%20", and a two-byte UTF-8 letter C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The word becomes part of the file name, as in "share-0007-twitter.png". Numbers are therefore
// free or taken per target.
const char* TargetName(ShareTarget target) {
    switch (target) {
        case ShareTarget::Twitter:
            return "twitter";
        case ShareTarget::Facebook:
            return "facebook";
        default:
            return "sheet";
    }
}

// Without a link the text stays as it is, with no trailing space. The saved file and the clipboard
// both use this form.
std::string TextWithLink(const ShareContent& content) {
    return content.link.empty() ? content.text : content.text + " " + content.link;
}

}  // namespace

LocalShareService::LocalShareService(std::string picturesFolder)
    : folder_(picturesFolder.empty() ? DefaultPicturesFolder() : std::move(picturesFolder)) {}

// Environment values count only when they are absolute paths, since a relative one would depend on
// the working directory. With HOME=/home/player and no XDG_PICTURES_DIR the result is
// /home/player/Pictures/road-trot; without a usable HOME, the same folders go under the temporary
// directory.
std::string LocalShareService::DefaultPicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures != nullptr && pictures[0] == '/') return (fs::path(pictures) / AppFolderName).string();
    const char* home = std::getenv("HOME");
    const fs::path base = home != nullptr && home[0] == '/' ? fs::path(home) : fs::temp_directory_path();
    return (base / "Pictures" / AppFolderName).string();
}

bool LocalShareService::CanShare(ShareTarget target) const {
    switch (target) {
        case ShareTarget::Twitter:
            return Settings::Current().Bool("share.twitterAvailable", true);
        case ShareTarget::Facebook:
            return Settings::Current().Bool("share.facebookAvailable", true);
        default:
            return true;
    }
}

std::string LocalShareService::WebShareUrl(ShareTarget target, const ShareContent& content) {
    switch (target) {
        case ShareTarget::Twitter:
            // Text and link travel as separate parameters, so TextWithLink is not used here.
            // Encoding keeps a "&" in the text from ending the parameter: "A & B" is sent as
            // "A%20%26%20B".
            return std::string(TwitterShareAddress) + "?text=" + Encode(content.text) +
                   "&url=" + Encode(content.link);
        case ShareTarget::Facebook:
            return std::string(FacebookShareAddress) + "?u=" + Encode(content.link) +
                   "&quote=" + Encode(content.text);
        default:
            return {};
    }
}

bool LocalShareService::Save(ShareTarget target, const ShareContent& content) {
    std::error_code error;
    // The return value is no test of success, because it is also false when the folder already
    // exists; the error code and the directory check decide.
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_, error)) {
        Log::Error("share: cannot make the pictures folder \"" + folder_ + "\"" +
                   (error ? ": " + error.message() : std::string()));
        return false;
    }
    // The first free number, so an earlier share is never overwritten.
    fs::path picture, text;
    // The search starts after the last number this object used. A new object starts at 1 and steps
    // over the files of earlier runs; both the .png and the .txt name must be free.
    for (int n = shareCount_ + 1; n <= MaxShareFiles; ++n) {
        char stem[64];
        std::snprintf(stem, sizeof stem, "share-%04d-%s", n, TargetName(target));
        picture = fs::path(folder_) / (std::string(stem) + ".png");
        text = fs::path(folder_) / (std::string(stem) + ".txt");
        // Whatever has the name, a dangling link too, keeps its number.
        if (!fs::exists(fs::symlink_status(picture, error)) && !fs::exists(fs::symlink_status(text, error))) {
            shareCount_ = n;
            break;
        }
    }
    // Made new: never written through a link planted under that name, never over another file.
    RegularFile out;
    std::string why;
    // The chain stops at the first step that fails, so `why` describes that step. Close is checked
    // too, since a write error may show only then.
    if (!out.Open(text.string(), FileAccess::CreateNew, why) ||
        !out.WriteAll(TextWithLink(content) + '\n', why) || !out.Close(why)) {
        Log::Error("share: cannot write \"" + text.string() + "\": " + why);
        return false;
    }
    lastText_ = text.string();
    // Cleared before the picture is tried, so that a share without one, or one that fails, does
    // not leave the previous share's path here.
    lastPicture_.clear();
    // An image with no width or height means a share of text alone, which still succeeds.
    if (content.image.width > 0 && content.image.height > 0) {
        std::string why;
        if (!SavePng(picture, content.image, &why)) {
            Log::Error("share: cannot save the picture \"" + picture.string() + "\": " + why);
            return false;
        }
        lastPicture_ = picture.string();
    }
    Log::Info("share: saved in \"" + folder_ + "\"");
    return true;
}

void LocalShareService::Share(ShareTarget target, const ShareContent& content, float, float,
                              Finished finished) {
    // A network that is switched off ends here: nothing is saved, copied or opened, but the caller
    // still hears Failed.
    if (!CanShare(target)) {
        if (finished) finished(ShareResult::Failed);
        return;
    }
    bool ok = Save(target, content);
    // Only with a desktop session: a headless run has no clipboard to put the text on.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(TextWithLink(content).c_str()) != 0)
        Log::Warning(std::string("share: the text could not go on the clipboard: ") + SDL_GetError());
    const std::string url = WebShareUrl(target, content);
    // An empty address (the sheet) is no failure. A refused one makes the result Failed even
    // though the files were saved, while a clipboard error above only warns.
    if (!url.empty() && !OpenUrl(url)) ok = false;
    if (finished) finished(ok ? ShareResult::Done : ShareResult::Failed);
}

}  // namespace rt
