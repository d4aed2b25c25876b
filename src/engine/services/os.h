#pragma once
// What the game asks of the operating system: open a link, quit, tell the app's version and who
// installed it, and describe the device for the support e-mail.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Device facts for support requests. Unknown numbers are 0, unknown names empty.
struct DeviceInfo {
  std::string model;
  std::string operatingSystem;
  int systemMemoryMb = 0;
  std::string graphicsDeviceName;
  std::string graphicsDeviceVersion;
  int graphicsMemoryMb = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  float screenDpi = 0.0f;
};

/// How a share request ended.
enum class ShareResult { Shared, CopiedToClipboard, Failed };

class Os {
 public:
  virtual ~Os() = default;

  /// Hands an https or mailto URL that IsOpenableUrl accepts to the system; any other URL is refused
  /// with an error line that quotes it escaped and shortened.
  /// True when it was handed over (whether a browser or mail client then shows it is the system's).
  bool OpenUrl(std::string_view url);

  /// Writes the save store, then asks the app to end; the app loop reads QuitRequested() after the
  /// frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  /// Called by Quit() as well, for loops that prefer a callback.
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  /// The app's version, e.g. "1.0.0".
  static std::string_view AppVersion();
  /// The store package that installed the app; empty where there is none (desktop, web).
  const std::string& InstallerName() const { return installerName_; }
  void SetInstallerName(std::string name) { installerName_ = std::move(name); }
  /// The platform's name for log lines, e.g. "Linux".
  virtual std::string_view PlatformName() const = 0;

  /// Offers a subject and a text to the system's share sheet; where there is none, puts the text
  /// on the clipboard (see os_share.cpp).
  virtual ShareResult Share(std::string_view subject, std::string_view text);
  /// The platform layer's clipboard; without one, Share on the desktop fails.
  void SetClipboardWriter(std::function<bool(std::string_view)> writer) { clipboardWriter_ = std::move(writer); }

  const DeviceInfo& Device() const { return device_; }
  /// The renderer knows the graphics device once its context exists.
  void SetGraphicsDevice(std::string name, std::string version, int memoryMb);
  /// The platform layer knows the window size and density.
  void SetScreen(int width, int height, float dpi);

 protected:
  /// Starts the system's handler for an already checked URL.
  virtual bool Launch(const std::string& url) = 0;
  DeviceInfo device_;

 private:
  bool quitRequested_ = false;
  std::function<void()> quitHandler_;
  std::string installerName_;
  std::function<bool(std::string_view)> clipboardWriter_;
};

}  // namespace engine
