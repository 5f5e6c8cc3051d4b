! The loops of bench_intrinsics under the GNU Fortran run time:
!   gf_intrinsics nint | modulo | fpowi | cdiv | index | scan | verify
program intrinsics
  implicit none
  integer, parameter :: n = 1000, rounds = 10000, mb = 2**20, searches = 200
  real :: values(n)
  character(len=16) :: which
  character(len=:), allocatable :: s
  double precision :: total
  complex :: q
  integer :: i, r, k
  integer(8) :: isum

  call get_command_argument(1, which)
  if (which == '') which = 'nint'
  do i = 1, n
    values(i) = real(i - 1 - n / 2) * 0.37 + 0.5
  end do
  total = 0
  isum = 0
  select case (which)
  case ('nint')
    do r = 1, rounds
      do i = 1, n
        isum = isum + nint(values(i))
      end do
    end do
    total = isum
  case ('modulo')
    do r = 1, rounds
      do i = 1, n
        total = total + modulo(values(i), 3.25)
      end do
    end do
  case ('fpowi')
    do r = 1, rounds
      do i = 1, n
        total = total + values(i) ** (iand(i - 1, 15) - 5)
      end do
    end do
  case ('cdiv')
    do r = 1, rounds
      do i = 1, n
        q = cmplx(values(i), 1.5) / cmplx(values(n + 1 - i), 2.0)
        total = total + real(q) + aimag(q)
      end do
    end do
  case default
    allocate (character(len=mb) :: s)
    s = repeat('a', mb)
    s(mb:mb) = 'b'
    do k = 0, searches - 1
      s(mb - 1 - k:mb - 1 - k) = 'a'
      select case (which)
      case ('index')
        isum = isum + index(s, 'ab')
      case ('scan')
        isum = isum + scan(s, 'bcd')
      case default
        isum = isum + verify(s, 'a')
      end select
    end do
    total = isum
  end select
  write (*, '(a,1x,g0.6)') trim(which), total
end program intrinsics
