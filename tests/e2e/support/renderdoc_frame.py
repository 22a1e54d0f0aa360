"""Opens a RenderDoc capture, replays it, and prints what a frame debugger shows of it: one line
"marker NAME" for each top-level marker of the frame, in order, each followed by "  inner NAME"
for the markers inside it, then one line "texture NAME" and
"framebuffer NAME" for each of those resources. Ends with status 1 when the capture does not
open or replay. Run with Debian's python3, which has python3-renderdoc's module."""
import sys

import renderdoc as rd


def main(path):
    rd.InitialiseReplay(rd.GlobalEnvironment(), [])
    capture = rd.OpenCaptureFile()
    try:
        if capture.OpenFile(path, "", None) != rd.ResultCode.Succeeded:
            print("the capture does not open", file=sys.stderr)
            return 1
        status, controller = capture.OpenCapture(rd.ReplayOptions(), None)
        if status != rd.ResultCode.Succeeded:
            print("the capture does not replay: %s" % status, file=sys.stderr)
            return 1
        for action in controller.GetRootActions():
            if action.flags & rd.ActionFlags.PushMarker:
                print("marker " + action.customName)
                for child in action.children:
                    if child.flags & rd.ActionFlags.PushMarker:
                        print("  inner " + child.customName)
        names = {r.resourceId: r.name for r in controller.GetResources()}
        for texture in controller.GetTextures():
            print("texture " + names.get(texture.resourceId, ""))
        for resource in controller.GetResources():
            if resource.type == rd.ResourceType.RenderPass:
                print("framebuffer " + resource.name)
        controller.Shutdown()
        return 0
    finally:
        capture.Shutdown()
        rd.ShutdownReplay()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
