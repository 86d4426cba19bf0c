#pragma once
// Writes a text file whole: into a temporary file beside it, then renamed over it, so a reader
// never sees half a report and an old report stays as it was if writing fails.
#include <string>

// False with a message naming the file and the reason.
bool WriteReportFile(const std::string& path, const std::string& text, std::string& error);

// Whether `path` can take a report: not a folder, in a folder that exists and can be written.
// False with a message naming the file and the reason.
bool CheckReportFile(const std::string& path, std::string& error);
