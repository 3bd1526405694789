"""The programs as users install them: `cmake --install` into a prefix, and
the Debian package unpacked with `dpkg-deb -x`. Each installed tree is run
from a folder outside the build tree: the versions, a scripted session on a
league its own dugoutwise-demo writes, prn2pdf on that session's spool."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

BUILD, VERSION = os.path.abspath(sys.argv[1]), sys.argv[2]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-package-")
PROGRAMS = ["dugoutwise", "dugoutwise-demo", "prn2pdf"]
if os.path.exists(os.path.join(BUILD, "dugoutwise-site")):
    PROGRAMS.append("dugoutwise-site")


def run(command, **options):
    return subprocess.run(command, capture_output=True, timeout=120, **options)


def installed_tree_works(root, what):
    """Runs the programs under root/bin from a folder of their own."""
    bin_dir = os.path.join(root, "bin")
    for program in PROGRAMS:
        path = os.path.join(bin_dir, program)
        checks.check(os.access(path, os.X_OK), "%s: %s missing" % (what, program))
        page = os.path.join(root, "share", "man", "man1", program + ".1.gz")
        checks.check(os.path.exists(page), "%s: no man page %s" % (what, page))
        if os.path.exists(page):
            lint = run(["mandoc", "-Tlint", "-Wwarning", page])
            checks.check(lint.returncode == 0, "%s: %s" % (page, lint.stdout + lint.stderr))
        done = run([path, "--version"], cwd=work)
        checks.check(done.returncode == 0 and done.stdout.decode().startswith(program) and
                     done.stdout.decode().rstrip().endswith(" " + VERSION),
                     "%s: %s --version: %r" % (what, program, done.stdout))
    checks.check(os.path.exists(os.path.join(root, "share", "doc", "dugoutwise", "README.md")),
                 "%s: no README" % what)

    league = os.path.join(work, what + "-league")
    done = run([os.path.join(bin_dir, "dugoutwise-demo"), league], cwd=work)
    checks.check(done.returncode == 0, "%s: dugoutwise-demo: %r" % (what, done.stderr))
    done = run([os.path.join(bin_dir, "dugoutwise"), league], cwd=work,
               input=b"\nc\ns\n1\ni\ng\n4\ne\n")
    spool = os.path.join(league, "prn")
    checks.check(done.returncode == 0 and os.path.getsize(spool) > 10000,
                 "%s: session: %r %r" % (what, done.returncode, done.stderr))
    done = run([os.path.join(bin_dir, "prn2pdf"), "prn"], cwd=league)
    pdf = os.path.join(league, "prn.pdf")
    checks.check(done.returncode == 0 and os.path.exists(pdf), "%s: prn2pdf: %r" % (what, done.stderr))
    if os.path.exists(pdf):
        info = run(["pdfinfo", pdf]).stdout.decode()
        pages = [line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")]
        checks.check(pages and int(pages[0]) >= 4, "%s: prn.pdf pages %r" % (what, pages))
    done = run([os.path.join(bin_dir, "prn2pdf"), "--text", "prn"], cwd=league)
    checks.check(done.returncode == 0 and b"Team Name:" in done.stdout,
                 "%s: prn2pdf --text: %r" % (what, done.stderr))
    if "dugoutwise-site" in PROGRAMS:
        done = run([os.path.join(bin_dir, "dugoutwise-site"), league, "-o", "web"], cwd=work)
        checks.check(done.returncode == 0 and os.path.exists(os.path.join(work, "web", "index.html")),
                     "%s: dugoutwise-site: %r" % (what, done.stderr))
        shutil.rmtree(os.path.join(work, "web"), ignore_errors=True)


# cmake --install into a prefix.
prefix = os.path.join(work, "prefix")
done = run(["cmake", "--install", BUILD, "--prefix", prefix])
checks.check(done.returncode == 0, "cmake --install: %r" % done.stderr)
installed_tree_works(prefix, "prefix")

# The package.
for old in glob.glob(os.path.join(BUILD, "dugoutwise_*.deb")):
    os.remove(old)
done = run(["cpack", "-G", "DEB"], cwd=BUILD)
checks.check(done.returncode == 0, "cpack: %r" % (done.stdout + done.stderr)[-500:])
arch = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
deb = os.path.join(BUILD, "dugoutwise_%s_%s.deb" % (VERSION, arch))
checks.check(os.path.exists(deb), "no %s" % deb)
if os.path.exists(deb):
    fields = {name: run(["dpkg-deb", "-f", deb, name]).stdout.decode().strip()
              for name in ("Package", "Version", "Depends", "Maintainer", "Section", "Description")}
    checks.check(fields["Package"] == "dugoutwise" and fields["Version"] == VERSION, repr(fields))
    for needed in ("fonts-dejavu-core", "libc6", "libcairo2", "libstdc++6"):
        checks.check(needed in fields["Depends"], "Depends lacks %s: %r" % (needed, fields["Depends"]))
    checks.check(fields["Maintainer"] != "" and fields["Section"] != "" and
                 len(fields["Description"].splitlines()) > 1, "control fields: %r" % fields)
    root = os.path.join(work, "root")
    done = run(["dpkg-deb", "-x", deb, root])
    checks.check(done.returncode == 0, "dpkg-deb -x: %r" % done.stderr)
    installed_tree_works(os.path.join(root, "usr"), "package")

shutil.rmtree(work)
sys.exit(checks.finish())
