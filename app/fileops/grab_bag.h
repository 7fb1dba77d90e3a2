// CD / "&Grab a file to the grab bag" (F9).
#pragma once

namespace kvml {

class Application;
class BrowserHost;
class CopyEngine;

// Copies the file the file-name box names from the directory list's path into the grab-bag
// directory under the same name, through the copy engine (whose own messages are the only ones).
// Without a grab-bag directory (Setup has none) nothing is copied.
void grabToGrabBag(const Application& app, BrowserHost& host, CopyEngine& engine);

}  // namespace kvml
