#pragma once

#include <map>
#include <string>
#include <vector>

namespace tavrin::testing {

// The lines of GENERAL.CFG by what they hold, numbered from 1 as in the file.
enum class GeneralLine {
  Delay = 1,
  SerialSettings,  // six settings joined by ","
  ApiKeyboard,
  Prefix,
  Suffix,
  TargetWindow,
  Rts,
  Dtr,
  Handshaking,
  UpperCase,
  TcpAddress,
  TcpPort,
  TcpServer,
  OutputSerial,
  OutputFile,
  OutputTcp,
  OutputKeyboard,
  FilePath,
  Qwerty,
  Azerty,
  ServicePassword,
  PluginAddress,
  PluginPort,
  PluginStatus,
  CtsAction0,
  CtsAction1,
  DsrAction0,
  DsrAction1,
  InitDelay,
  KeyboardCapture,
  EnableSerial,
  EnableFile,
  EnableKeyboard,
  EnablePlugin,
  EnableTcp,
  EnableVirtualKeyboard,
  TcpEndOfText,
  CharacterDelay,
  ButtonsMove,
  FileReadErase,
  UsbOutput,
  UsbOutputFormat,
  UsbMode,
  Ipod,
  PasswordEnd,  // the last line
};

// GENERAL.CFG with the given lines; the others empty, every output off, every section on but
// the plugin's, unless a line says otherwise.
std::string general_cfg(const std::map<GeneralLine, std::string>& lines);

// The texts of the trace lines with the given label ("RX TCP:"), in order.
std::vector<std::string> traced(const std::string& output, const std::string& label);

std::string read_file(const std::string& path);

}  // namespace tavrin::testing
