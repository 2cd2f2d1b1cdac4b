#pragma once

namespace tavrin {

class SerialSubsystem;
class TcpLink;
class PluginLink;
class FileChannel;
class ArrowBlink;
class UsbScale;

// The channels whose statuses the windows show; a channel that is not part
// of the program is null and its section shows no status.
struct ChannelRefs {
  SerialSubsystem* serial = nullptr;
  TcpLink* tcp = nullptr;
  PluginLink* plugin = nullptr;
  FileChannel* file = nullptr;
  UsbScale* usb = nullptr;
};

}  // namespace tavrin
